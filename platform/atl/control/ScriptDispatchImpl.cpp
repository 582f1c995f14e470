/*
 * Invokes a type library method with BSTR pointers standing in for script variables. It copies the
 * argument array, points the matching slots at local strings, calls ITypeInfo::Invoke, and moves
 * the strings into the script's variables. Calls that have no arguments, have named ones or are
 * not method calls go through untouched.
 */
#include "ScriptDispatchImpl.h"

namespace {

bool IsStringPointer(const ELEMDESC& element)
{
    // A type library describes BSTR* as VT_PTR to VT_BSTR.
    return element.tdesc.vt == VT_PTR && element.tdesc.lptdesc && element.tdesc.lptdesc->vt == VT_BSTR;
}

// The method's description, or null; release with ReleaseFuncDesc.
FUNCDESC* FindMethod(ITypeInfo* info, DISPID id)
{
    TYPEATTR* attributes = nullptr;
    if (FAILED(info->GetTypeAttr(&attributes)))
        return nullptr;
    UINT count = attributes->cFuncs;
    info->ReleaseTypeAttr(attributes);
    for (UINT index = 0; index < count; ++index) {
        FUNCDESC* function = nullptr;
        if (FAILED(info->GetFuncDesc(index, &function)))
            continue;
        // A property getter and setter share one ID, so the kind is checked as well as the ID.
        if (function->memid == id && function->invkind == INVOKE_FUNC)
            return function;
        info->ReleaseFuncDesc(function);
    }
    return nullptr;
}

}  // namespace

HRESULT InvokeWithScriptOutStrings(ITypeInfo* info, IDispatch* target, DISPID id, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError)
{
    if (!params || params->cArgs == 0 || params->cNamedArgs != 0 || !(flags & DISPATCH_METHOD))
        return info->Invoke(target, id, flags, params, result, exception, argumentError);
    FUNCDESC* function = FindMethod(info, id);
    if (!function)
        return info->Invoke(target, id, flags, params, result, exception, argumentError);

    // Arguments arrive last first: rgvarg[cArgs - 1] is parameter 0.
    UINT count = params->cArgs;
    std::vector<VARIANT> arguments(params->rgvarg, params->rgvarg + count);
    // Sized once and never grown, since the rewritten arguments point into it.
    std::vector<BSTR> strings(count, nullptr);
    std::vector<VARIANT*> scriptVariables(count, nullptr);
    for (UINT slot = 0; slot < count; ++slot) {
        // With three arguments, slot 0 is parameter 2 and slot 2 is parameter 0.
        UINT parameter = count - 1 - slot;
        VARIANT& argument = arguments[slot];
        if (parameter >= static_cast<UINT>(function->cParams) || argument.vt != (VT_VARIANT | VT_BYREF) ||
            !argument.pvarVal || !IsStringPointer(function->lprgelemdescParam[parameter]))
            continue;
        scriptVariables[slot] = argument.pvarVal;
        // An [in, out] string starts from the script's value; an [out] one from nothing.
        bool input = (function->lprgelemdescParam[parameter].paramdesc.wParamFlags & PARAMFLAG_FIN) != 0;
        if (input && argument.pvarVal->vt == VT_BSTR)
            strings[slot] = SysAllocString(argument.pvarVal->bstrVal);
        argument.vt = VT_BSTR | VT_BYREF;
        argument.pbstrVal = &strings[slot];
    }
    info->ReleaseFuncDesc(function);

    DISPPARAMS rewritten{arguments.data(), nullptr, count, 0};
    HRESULT hr = info->Invoke(target, id, flags, &rewritten, result, exception, argumentError);
    for (UINT slot = 0; slot < count; ++slot) {
        if (!scriptVariables[slot])
            continue;
        if (SUCCEEDED(hr)) {
            // The old value is freed first, then the variable takes ownership of the string, so it
            // must not be freed here as well.
            VariantClear(scriptVariables[slot]);
            scriptVariables[slot]->vt = VT_BSTR;
            scriptVariables[slot]->bstrVal = strings[slot];
        } else {
            // After a failure the script's variable keeps its old value, and the string is still
            // ours to free.
            SysFreeString(strings[slot]);
        }
    }
    return hr;
}
