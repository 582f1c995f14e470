#!/usr/bin/python3
"""Writes the measuring account "bench" into a test server's data folder: a roster of 1,000
friends with packed names (the login benchmark reads it)."""
import base64
import os
import sys

def field(text):
    return base64.b64encode(text.encode("gbk")).decode()

def main(data_dir, count=1000):
    host = os.path.join(data_dir, "localhost")
    with open(os.path.join(host, "accounts", "bench.dat"), "w") as out:
        out.write('return {\n\t["password"] = "bench-secret";\n};\n')
    lines = ["return {", "\t[false] = {", '\t\t["version"] = 1;', "\t};"]
    for i in range(count):
        name = "#".join(field(x) for x in ["好友%d" % i, str(5000 + i), str(i), str(i % 100), str(i % 2)])
        lines += ['\t["contact%04d@localhost"] = {' % i, '\t\t["subscription"] = "both";',
                  '\t\t["groups"] = { };', '\t\t["name"] = "%s";' % name, "\t};"]
    lines.append("};")
    with open(os.path.join(host, "roster", "bench.dat"), "w") as out:
        out.write("\n".join(lines) + "\n")

if __name__ == "__main__":
    main(sys.argv[1])
