#!/usr/bin/python3
"""Writes the generated accounts into a test server's data folder: "bench", a roster of 1,000
friends with packed names (the login and list benchmarks read it), and "fullbook", whose 150
friends and 50 blacklisted contacts fill the friend limit."""
import base64
import os
import sys

def field(text):
    return base64.b64encode(text.encode("gbk")).decode()

def write_account(host, account, contacts):
    """contacts: (bare address, packed name, groups) in order."""
    with open(os.path.join(host, "accounts", account + ".dat"), "w") as out:
        out.write('return {\n\t["password"] = "%s-secret";\n};\n' % account)
    lines = ["return {", "\t[false] = {", '\t\t["version"] = 1;', "\t};"]
    for jid, name, groups in contacts:
        group_text = "{ " + " ".join('["%s"] = true;' % g for g in groups) + " }" if groups else "{ }"
        lines += ['\t["%s"] = {' % jid, '\t\t["subscription"] = "both";',
                  '\t\t["groups"] = %s;' % group_text, '\t\t["name"] = "%s";' % name, "\t};"]
    lines.append("};")
    with open(os.path.join(host, "roster", account + ".dat"), "w") as out:
        out.write("\n".join(lines) + "\n")

def packed(nickname, user_id, experience, face_id, gender):
    return "#".join(field(str(x)) for x in [nickname, user_id, experience, face_id, gender])

def main(data_dir, count=1000):
    host = os.path.join(data_dir, "localhost")
    write_account(host, "bench", [("contact%04d@localhost" % i, packed("好友%d" % i, 5000 + i, i, i % 100, i % 2), [])
                                  for i in range(count)])
    full = [("full%03d@localhost" % i, packed("好友%d" % i, 6000 + i, 0, 1, 1), []) for i in range(150)]
    full += [("black%02d@localhost" % i, packed("黑%d" % i, 7000 + i, 0, 1, 1), ["heimingdan"]) for i in range(50)]
    write_account(host, "fullbook", full)

if __name__ == "__main__":
    main(sys.argv[1])
