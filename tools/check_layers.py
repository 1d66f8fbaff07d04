#!/usr/bin/env python3
"""Holds the folders' includes against the library graph CMakeLists.txt declares.

Fails (exit 1, one line per fault, naming the file) when:
- a library folder includes a folder it does not link directly;
- a library links a folder library none of its files include;
- the declared graph between folder libraries has a cycle;
- an executable's folder includes a folder outside what it links;
- a game folder has no README.md, or its README does not name (in backticks)
  every class its headers derive from another (its components).

Usage: tools/check_layers.py [ROOT]    (ROOT defaults to the checkout)
       tools/check_layers.py --self-test
"""
import os
import re
import sys
import tempfile

# Executables whose sources sit in a folder of their own, by the target name
# CMakeLists.txt links them under.
EXECUTABLES = {
    "app/main.cpp": "jetbolt",
    "tools/save_inspector": "jetbolt-save",
    "tools/levels": "jetbolt-levels",
    "tools/levels": "jetbolt-levels",
    "tools/fuzz": "${name}",
    "tests": "jetbolt_tests",
    "bench": "jetbolt_bench",
}

CALL = re.compile(r"\b(jb_folder_library|target_link_libraries|add_library)\s*\(([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc")
DERIVED = re.compile(r"^(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*(?:public|private|protected)\b", re.M)
# The engine is described in docs/engine.md, not class by class.
README_EXEMPT = {"platform"}


def read_cmake(root):
    """Folder of each jb_* library, and the direct links of every target."""
    text = open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8").read()
    text = re.sub(r"#[^\n]*", "", text)
    folders, links = {}, {}
    for verb, args in CALL.findall(text):
        words = args.split()
        if not words:
            continue
        target = words[0]
        if verb == "jb_folder_library":
            folders[target] = words[1]
            deps = words[2:]
        elif verb == "add_library":
            if target.startswith("jb_"):
                folders.setdefault(target, target[3:])
            continue
        else:
            deps = [w for w in words[1:] if w not in ("PUBLIC", "PRIVATE", "INTERFACE")]
        links.setdefault(target, set()).update(d for d in deps if d.startswith("jb_"))
    return folders, links


def sources(root, place):
    path = os.path.join(root, place)
    if os.path.isfile(path):
        yield place
        return
    for dirpath, _, files in os.walk(path):
        for f in sorted(files):
            if f.endswith(SOURCE_EXT):
                yield os.path.relpath(os.path.join(dirpath, f), root)


def includes(root, place, top_folders, skip=()):
    """(file, included top folder) for every include of another top folder."""
    for rel in sources(root, place):
        if any(rel == s or rel.startswith(s + "/") for s in skip):
            continue
        text = open(os.path.join(root, rel), encoding="utf-8", errors="replace").read()
        for inc in INCLUDE.findall(text):
            top = inc.split("/", 1)[0]
            if "/" in inc and top in top_folders:
                yield rel, top


def find_cycle(graph):
    state, stack = {}, []

    def visit(n):
        state[n] = 1
        stack.append(n)
        for m in sorted(graph.get(n, ())):
            if state.get(m) == 1:
                return stack[stack.index(m):] + [m]
            if m not in state:
                found = visit(m)
                if found:
                    return found
        stack.pop()
        state[n] = 2
        return None

    for n in sorted(graph):
        if n not in state:
            found = visit(n)
            if found:
                return found
    return None


def closure(links, target):
    seen, todo = set(), [target]
    while todo:
        for d in links.get(todo.pop(), ()):
            if d not in seen:
                seen.add(d)
                todo.append(d)
    return seen


def readme_faults(root, folder):
    readme = os.path.join(root, folder, "README.md")
    if not os.path.isfile(readme):
        return [f"{folder}/: no README.md saying what the folder holds"]
    named = set(re.findall(r"`(\w+)`", open(readme, encoding="utf-8").read()))
    faults = []
    for rel in sources(root, folder):
        if not rel.endswith((".h", ".hpp")):
            continue
        text = open(os.path.join(root, rel), encoding="utf-8", errors="replace").read()
        for name in DERIVED.findall(text):
            if name not in named:
                faults.append(f"{folder}/README.md: does not name `{name}` ({rel})")
    return faults


def check(root):
    folders, links = read_cmake(root)
    by_folder = {d: t for t, d in folders.items()}
    tops = set(by_folder) | {p.split("/")[0] for p in EXECUTABLES}
    faults = []
    graph = {folders[t]: {folders[d] for d in links.get(t, ()) if d in folders} for t in folders}

    cycle = find_cycle(graph)
    if cycle:
        faults.append("CMakeLists.txt: the libraries link in a circle: " + " -> ".join(cycle))

    exe_places = [p for p in EXECUTABLES if os.path.exists(os.path.join(root, p))]
    for folder, target in sorted(by_folder.items()):
        if not os.path.isdir(os.path.join(root, folder)):
            continue
        skip = [p for p in exe_places if p.startswith(folder + "/")]
        if folder not in README_EXEMPT:
            faults += readme_faults(root, folder)
        used = {}
        for rel, top in includes(root, folder, tops, skip):
            if top != folder:
                used.setdefault(top, rel)
        for top, rel in sorted(used.items()):
            if top not in graph.get(folder, set()):
                faults.append(f"{rel}: {folder}/ includes {top}/, but {target} does not link "
                              f"{by_folder.get(top, top)} (an edge against the declared graph)")
        for top in sorted(graph.get(folder, set()) - set(used)):
            faults.append(f"CMakeLists.txt: {target} links {by_folder[top]}, but no file in "
                          f"{folder}/ includes {top}/")

    for place in exe_places:
        reach = {folders[d] for d in closure(links, EXECUTABLES[place]) if d in folders}
        home = place.split("/")[0]
        for rel, top in includes(root, place, tops):
            if top != home and top not in reach:
                faults.append(f"{rel}: includes {top}/, which {EXECUTABLES[place]} does not link")
    return faults


def self_test():
    """Each case: a small tree, and the fault its check must report (or none)."""
    cmake = ("jb_folder_library(jb_low low)\n"
             "jb_folder_library(jb_high high jb_low)\n"
             "add_library(jb_app STATIC x.cpp)\n"
             "target_link_libraries(jb_app PUBLIC jb_high)\n")
    cases = [
        ("clean", cmake, {"high/a.cpp": '#include "low/b.h"\n'}, None),
        ("component missing from its README", cmake,
         {"high/a.cpp": '#include "low/b.h"\n', "high/a.h": "class Door : public Component {};\n"},
         "does not name `Door`"),
        ("include against the graph", cmake,
         {"high/a.cpp": '#include "low/b.h"\n', "low/b.cpp": '#include "high/a.h"\n'},
         "low/ includes high/"),
        ("declared and unused", cmake, {"high/a.cpp": "\n"}, "no file in high/ includes low/"),
        ("circle in CMake", cmake + "target_link_libraries(jb_low PUBLIC jb_high)\n",
         {"high/a.cpp": '#include "low/b.h"\n', "low/b.cpp": '#include "high/a.h"\n'},
         "link in a circle"),
        ("library including the app", cmake,
         {"high/a.cpp": '#include "low/b.h"\n#include "app/c.h"\n'}, "high/ includes app/"),
    ]
    failed = 0
    for name, cm, files, expect in cases:
        with tempfile.TemporaryDirectory() as root:
            open(os.path.join(root, "CMakeLists.txt"), "w").write(cm)
            for rel, body in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
                open(os.path.join(root, rel), "w").write(body)
            for d in ("low", "high", "app"):
                os.makedirs(os.path.join(root, d), exist_ok=True)
                open(os.path.join(root, d, "README.md"), "w").write("# " + d + "\n")
            os.makedirs(os.path.join(root, "app"), exist_ok=True)
            open(os.path.join(root, "app", "x.cpp"), "w").write('#include "high/a.h"\n')
            faults = check(root)
            ok = not faults if expect is None else any(expect in f for f in faults)
            if not ok:
                failed += 1
                print(f"self-test '{name}': expected {expect!r}, got {faults}")
    return 1 if failed else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = check(os.path.abspath(root))
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
