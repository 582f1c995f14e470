#!/usr/bin/env python3
"""Writes CHtmlDocumentStubs: IHTMLDocument2 with every method answering E_NOTIMPL except
IUnknown and get_URL, which the stand-in document implements.

The method list is read from the toolchain's own mshtml.h, so the stub always matches the vtable
that the launcher calls through. Usage: make_document_stubs.py MSHTML_H OUT_H
"""
import re
import sys

KEEP_ABSTRACT = {"get_URL"}


def methods(header, interface, base):
    start = header.index("%s : public %s\n{" % (interface, base))
    end = header.index("\n};", start)
    block = header[start:end]
    return re.findall(r"virtual HRESULT STDMETHODCALLTYPE (\w+)\((.*?)\) = 0;", block, re.S)


def main():
    header = open(sys.argv[1], encoding="latin-1").read()
    found = methods(header, "IHTMLDocument", "IDispatch") + methods(header, "IHTMLDocument2", "IHTMLDocument")
    out = ["#pragma once",
           "// Generated from mshtml.h by make_document_stubs.py.",
           "#include <windows.h>",
           "#include <mshtml.h>",
           "",
           "#pragma GCC diagnostic push",
           "#pragma GCC diagnostic ignored \"-Wunused-parameter\"",
           "",
           "class CHtmlDocumentStubs : public IHTMLDocument2 {",
           "public:",
           "    STDMETHOD(GetTypeInfoCount)(UINT*) override { return E_NOTIMPL; }",
           "    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }",
           "    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }",
           "    STDMETHOD(Invoke)(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override",
           "    {",
           "        return E_NOTIMPL;",
           "    }"]
    for name, params in found:
        if name in KEEP_ABSTRACT:
            continue
        params = " ".join(params.split())
        # Default arguments belong to the declaration in mshtml.h, not to an override.
        params = re.sub(r"\s*=\s*[^,]+", "", params)
        out.append("    HRESULT STDMETHODCALLTYPE %s(%s) override { return E_NOTIMPL; }" % (name, params))
    out.append("};")
    out.append("")
    out.append("#pragma GCC diagnostic pop")
    if len(found) < 100:
        sys.exit("mshtml.h: only %d IHTMLDocument2 methods found" % len(found))
    with open(sys.argv[2], "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
