#!/usr/bin/env python3
"""The layers of src/: which folder may include which.

LAYERS below is the one statement of the rule. A file of src/ belongs to its
folder and to the library the build puts it in (the build writes that down in
build/layers/targets.txt); it may include
  - the headers of its own folder and library,
  - the headers of a lower layer,
  - the headers of its own layer that its row names ("beside"),
and in every case only the headers of its own library or of one it links.
Everything else is an include running up or sideways, and fails the ctest
test "layers". docs/architecture.md shows the table between its "layers"
markers; the test fails when that copy differs, and
    scripts/check_layers.py --write-docs
rewrites it.

Usage: check_layers.py TARGETS_FILE    (the test)
       check_layers.py --write-docs
"""

import os
import re
import sys

# layer, folder, library, the units of the same layer it may also include
LAYERS = [
    (1, "archive", "memora_core", []),
    (1, "memory", "memora_core", []),
    (2, "rules", "memora_core", []),
    (3, "current_card", "memora_core", []),
    (3, "colours", "memora_colours", []),
    (4, "platform", "memora_ui", []),
    (5, "print", "memora_report", []),
    (6, "widgets", "memora_ui", []),
    (7, "info", "memora_core", []),
    (7, "info", "memora_ui", []),
    (7, "export", "memora_core", []),
    (7, "export", "memora_ui", [("info", "memora_ui")]),
    (7, "summaries", "memora_core", []),
    (7, "summaries", "memora_ui", [("print", "memora_ui")]),
    (7, "print", "memora_ui", []),
    (7, "notify", "memora_core", []),
    (7, "notify", "memora_notify", []),
    (8, "editor", "memora_core", []),
    (8, "editor", "memora_ui", [("import", "memora_ui")]),
    (8, "import", "memora_core", [("editor", "memora_core")]),
    (8, "import", "memora_ui", []),
    (9, "app", "memora_core", []),
    (9, "app", "memora_ui", []),
    (9, "app", "memora", []),
]

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")
DOC = os.path.join(ROOT, "docs", "architecture.md")
BEGIN = "<!-- layers: begin (scripts/check_layers.py --write-docs writes this table) -->"
END = "<!-- layers: end -->"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def unit_name(unit):
    return f"{unit[0]} ({unit[1]})"


def doc_table():
    lines = ["| Layer | Folder | Library | Includes of its own layer |", "|---|---|---|---|"]
    for layer, folder, library, beside in LAYERS:
        also = ", ".join(f"`src/{f}` ({lib})" for f, lib in beside) or "its own folder only"
        lines.append(f"| {layer} | `src/{folder}` | `{library}` | {also} |")
    return "\n".join(lines)


def read_targets(path):
    """Each source of src/ with its library, and each library's links."""
    library_of, links, target = {}, {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            kind, _, value = line.rstrip("\n").partition(" ")
            if kind == "target":
                target = value
                links[target] = []
            elif kind == "link":
                links[target].append(value)
            elif kind == "source":
                value = os.path.normpath(value)
                if value.startswith(SRC + os.sep) and value.endswith((".h", ".cpp")):
                    library_of[value] = target
    return library_of, links


def reachable(library, links):
    seen, todo = {library}, [library]
    while todo:
        for link in links.get(todo.pop(), []):
            if link in links and link not in seen:
                seen.add(link)
                todo.append(link)
    return seen


def check(library_of, links):
    errors = []
    rows = {(folder, library): (layer, beside) for layer, folder, library, beside in LAYERS}
    used = set()
    for directory, _, names in sorted(os.walk(SRC)):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(directory, name)
            relative = os.path.relpath(path, ROOT)
            if path not in library_of:
                errors.append(f"{relative}: in no library: add it to its folder's CMakeLists.txt")
                continue
            unit = (os.path.relpath(path, SRC).split(os.sep)[0], library_of[path])
            if unit not in rows:
                errors.append(f"{relative}: {unit_name(unit)} has no row in the table of scripts/check_layers.py")
                continue
            used.add(unit)
            layer, beside = rows[unit]
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match or match.group(1).endswith(".moc"):
                        continue
                    where = f"{relative}:{number}: includes \"{match.group(1)}\""
                    header = os.path.normpath(os.path.join(SRC, match.group(1)))
                    if not os.path.exists(header):
                        header = os.path.normpath(os.path.join(directory, match.group(1)))
                    if header not in library_of:
                        if not (header.startswith(SRC + os.sep) and os.path.exists(header)):
                            errors.append(f"{where}, which is no file of src/")
                        continue  # a file of src/ in no library is reported as such
                    other = (os.path.relpath(header, SRC).split(os.sep)[0], library_of[header])
                    if other == unit:
                        continue
                    if other not in rows:
                        continue  # reported with its own files
                    other_layer = rows[other][0]
                    if other_layer > layer:
                        errors.append(f"{where}: an include running up, from layer {layer}, "
                                      f"{unit_name(unit)}, to layer {other_layer}, {unit_name(other)}")
                    elif other_layer == layer and other[0] != unit[0] and other not in beside:
                        errors.append(f"{where}: an include running sideways, within layer {layer}, "
                                      f"from {unit_name(unit)} to {unit_name(other)}, which its row does not name")
                    elif other[1] not in reachable(unit[1], links):
                        errors.append(f"{where}, a header of {other[1]}, which {unit[1]} does not link")
    for unit in sorted(set(rows) - used):
        errors.append(f"scripts/check_layers.py: the row of {unit_name(unit)} has no file")
    return errors


def main():
    if len(sys.argv) < 2 or sys.argv[1].startswith("-") and sys.argv[1] != "--write-docs":
        sys.exit(__doc__)
    with open(DOC, encoding="utf-8") as f:
        doc = f.read()
    if BEGIN not in doc or END not in doc:
        sys.exit(f"docs/architecture.md: the markers of the layers' table are missing ({BEGIN})")
    start, end = doc.index(BEGIN) + len(BEGIN), doc.index(END)
    wanted = "\n" + doc_table() + "\n"
    if "--write-docs" in sys.argv[1:]:
        with open(DOC, "w", encoding="utf-8") as f:
            f.write(doc[:start] + wanted + doc[end:])
        return
    library_of, links = read_targets(sys.argv[1])
    errors = check(library_of, links)
    if doc[start:end] != wanted:
        errors.append("docs/architecture.md: the layers' table differs from scripts/check_layers.py's: "
                      "run scripts/check_layers.py --write-docs")
    for error in errors:
        print(error)
    if errors:
        sys.exit(f"{len(errors)} fault(s) in the layers")
    print(f"layers: {len(library_of)} files, every include in its place")


if __name__ == "__main__":
    main()
