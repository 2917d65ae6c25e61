"""Every help keyword the programs' sources ask for has an entry in the
help index, and every entry leads to a page (and anchor) that exists.

The keywords are found where the windows name them: the literal argument of
a help call (showHelp, openHelp, ShowHelp, help_), the literals a
helpKeyword() returns, a "keyword = ..." assignment and the third column of
the settings pages' table. A help call whose argument is no literal must be
one of the known computed calls below, whose keywords the patterns above
find; a new one fails the test until its keywords are found too.
  keywords.py SOURCE_DIR
"""
import os
import re
import sys

root = sys.argv[1]
folders = ["configurator", "visual", "visuclient", "centralctl", "radioconf", "updaters", "platform"]
CALL = re.compile(r'\b(showHelp|openHelp|ShowHelp|help_)\(')
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
HELP_KEYWORD_BODY = re.compile(r'helpKeyword\(\)\s*const\s*(?:override\s*)?\{(.*?)\}', re.S)
ASSIGN = re.compile(r'\bkeyword\s*=\s*"((?:[^"\\]|\\.)*)"')
SETTINGS_ROW = re.compile(r'\{"\w+", "[^"]*", "((?:[^"\\]|\\.)*)"\}')
# Calls passing a keyword on: (file, argument).
COMPUTED = {
    ("configurator/shell/EinstellF.cpp", "settingsHelpKeyword(PageControl1->currentWidget()->objectName().toStdString())"),
    ("configurator/hardware/ui/TBinAktorF.cpp", "helpKeyword()"),
    ("configurator/logic/ObjDefF.cpp", "keyword"),
    ("configurator/logic/ObjDefF.cpp", "page->helpKeyword()"),
}
# Calls that are the help hook itself or forward a keyword given to them.
FORWARDING = {"keyword", "k", "topic", "help", "std::move(help)"}


def argument(text, start):
    """The text up to the parenthesis that closes the one before start."""
    depth, i = 1, start
    while i < len(text) and depth:
        c = text[i]
        if c == '"':
            i += 1
            while text[i] != '"':
                i += 2 if text[i] == "\\" else 1
        elif c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
        i += 1
    return text[start:i - 1].strip()


def literal(text):
    # C++ "\xFC" escapes are Windows-1252 bytes.
    raw = re.sub(r'\\x([0-9A-Fa-f]{2})', lambda m: bytes([int(m.group(1), 16)]).decode("cp1252"), text)
    return raw.replace('\\"', '"')


found = {}
unknown = []
for folder in folders:
    for dirpath, dirs, files in os.walk(os.path.join(root, folder)):
        dirs[:] = [d for d in dirs if d not in ("tests", "testing")]
        for name in files:
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root)
            text = open(path, encoding="utf-8", errors="replace").read()
            for m in CALL.finditer(text):
                arg = argument(text, m.end())
                if re.fullmatch(r'(?:"(?:[^"\\]|\\.)*"\s*)+', arg):
                    found.setdefault(literal("".join(LITERAL.findall(arg))), rel)
                elif arg and not arg.startswith("const ") and arg not in FORWARDING and (rel, arg) not in COMPUTED:
                    unknown.append("%s: %s(%s)" % (rel, m.group(1), arg))
            for m in HELP_KEYWORD_BODY.finditer(text):
                for lit in LITERAL.findall(m.group(1)):
                    found.setdefault(literal(lit), rel)
            for lit in ASSIGN.findall(text):
                found.setdefault(literal(lit), rel)
            if rel == "configurator/shell/core/Settings.cpp":
                for lit in SETTINGS_ROW.findall(text):
                    found.setdefault(literal(lit), rel)
                m = re.search(r'settingsHelpKeyword\(.*?return "([^"]*)";\s*\}', text, re.S)
                if m:
                    found.setdefault(literal(m.group(1)), rel)

pages = os.path.join(root, "help", "pages")
index = {}
for line in open(os.path.join(pages, "index.txt"), encoding="utf-8"):
    line = line.strip()
    if not line or line.startswith("#") or line.startswith("="):
        continue
    keyword, target = [part.strip() for part in line.split("\t", 1)]
    index[keyword] = target

faults = []
if unknown:
    faults.append("help calls with a computed keyword this test does not know:\n  " + "\n  ".join(unknown))
# A handful of windows must be found, or the patterns have gone blind.
for expected in ("Erste Schritte", "Allgemein", "Modulauswahl", "Fenster Hardware", "Seite Ansichten",
                 "Entwurfsfenster", "html/General"):
    if expected not in found:
        faults.append('the keyword "%s" is no longer found in the sources' % expected)
for keyword, where in sorted(found.items()):
    # The sources hold Windows-1252 bytes; the index is UTF-8.
    if keyword not in index:
        faults.append('%s asks for "%s", which the help index lacks' % (where, keyword))
for keyword, target in sorted(index.items()):
    page, _, anchor = target.partition("#")
    path = os.path.join(pages, page)
    if not os.path.isfile(path):
        faults.append('"%s" leads to %s, which does not exist' % (keyword, page))
        continue
    if anchor and not re.search(r'\b(?:id|name)="%s"' % re.escape(anchor), open(path, encoding="utf-8").read()):
        faults.append('"%s" leads to %s, which has no anchor "%s"' % (keyword, page, anchor))
qrc = open(os.path.join(pages, "help.qrc"), encoding="utf-8").read()
for name in sorted(os.listdir(pages)):
    if name.endswith(".html") and ">%s<" % name not in qrc:
        faults.append("%s is not in help.qrc" % name)
for page in sorted(n for n in os.listdir(pages) if n.endswith(".html")):
    for src in re.findall(r'<img [^>]*src="([^"]+)"', open(os.path.join(pages, page), encoding="utf-8").read()):
        if not os.path.isfile(os.path.join(pages, src)) or ">%s<" % src not in qrc:
            faults.append("%s shows %s, which is missing or not in help.qrc" % (page, src))

if faults:
    print("\n".join(faults))
    sys.exit(1)
print("%d help keywords in the sources, each with its page" % len(found))
