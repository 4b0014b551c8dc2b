#!/usr/bin/env python3
"""Fails on a mutable process-wide static that registers no reset.

The statics come from the symbol tables of the built programs and libraries (every object in a
writable data section: .data, .bss and their thread-local forms, but not .data.rel.ro), so no
way of writing one in C++ escapes; the registrations come from the source, where each
ProcessStateReset names the statics it resets (see src/base/process_state.h). A static named as a
constant (kName, or upper case) is taken for one: a constant with dynamic initialisation lives in
a writable section too.

  process_state_check.py --sources DIR... [--binaries LIST] [--binary FILE...]
                         [--expect-unregistered NAME]

LIST holds one file a line. With --expect-unregistered the check passes only when NAME is the one
static it finds without a reset (to show that it can fail, and on what).
"""

import argparse
import pathlib
import re
import subprocess
import sys

MUTABLE_SECTION = re.compile(r"^\.(data|bss|tdata|tbss)(\..*)?$")
READ_ONLY_AFTER_RELOCATION = re.compile(r"^\.data\.rel\.ro(\..*)?$")
# addr, seven flag characters, section, a tab, the size (or alignment) and the name.
SYMBOL_LINE = re.compile(r"^[0-9a-f]+ (.{7}) (\S+)\t[0-9a-f]+ +(.*)$")
COMPILER_OBJECTS = ("guard variable for ", "typeinfo ", "vtable for ", "VTT for ",
                    "construction vtable for ")
CONSTANT_NAME = re.compile(r"^(k[A-Z0-9]\w*|[A-Z][A-Z0-9_]*)$")
REGISTRATION = re.compile(r"\bProcessStateReset\s+\w+\s*\{\s*\{(.*?)\}", re.DOTALL)
STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')
# The registry of resets itself: filled at start, never reset.
REGISTRY = "Resets()::resets"


def without_parameters(name):
    """Function-local statics as Name()::local, whatever the function's parameters."""
    out, depth = [], 0
    for char in name:
        if char == "(":
            if depth == 0:
                out.append("()")
            depth += 1
        elif char == ")":
            depth -= 1
        elif depth == 0:
            out.append(char)
    return "".join(out)


def normalised(demangled):
    name = demangled[len("vantrel::"):]
    name = name.replace("(anonymous namespace)::", "").replace("[abi:cxx11]", "")
    return without_parameters(name)


def statics_of(binary):
    listing = subprocess.run(["objdump", "-t", "--demangle", binary], check=True,
                             capture_output=True, text=True).stdout
    found = {}
    member = pathlib.Path(binary).name
    for line in listing.splitlines():
        if line.startswith("In archive") or not line.strip():
            continue
        if "file format" in line:
            member = line.split(":")[0]
            continue
        match = SYMBOL_LINE.match(line)
        if not match:
            continue
        flags, section, demangled = match.groups()
        if "O" not in flags or not MUTABLE_SECTION.match(section):
            continue
        if READ_ONLY_AFTER_RELOCATION.match(section):
            continue
        if demangled.startswith(COMPILER_OBJECTS) or not demangled.startswith("vantrel::"):
            continue
        name = normalised(demangled)
        if CONSTANT_NAME.match(name.rsplit("::", 1)[-1]):
            continue
        found.setdefault(name, pathlib.Path(member).name)
    return found


def registered_names(source_dirs):
    names = set()
    for source_dir in source_dirs:
        for path in sorted(pathlib.Path(source_dir).rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            for registration in REGISTRATION.finditer(path.read_text(encoding="utf-8")):
                names.update(STRING.findall(registration.group(1)))
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sources", nargs="+", required=True)
    parser.add_argument("--binaries")
    parser.add_argument("--binary", nargs="*", default=[])
    parser.add_argument("--expect-unregistered")
    args = parser.parse_args()

    binaries = list(args.binary)
    if args.binaries:
        listed = pathlib.Path(args.binaries).read_text().splitlines()
        binaries += [line.strip() for line in listed if line.strip()]
    statics = {}
    for binary in binaries:
        for name, where in statics_of(binary).items():
            statics.setdefault(name, where)
    registered = registered_names(args.sources) | {REGISTRY}
    unregistered = sorted(name for name in statics if name not in registered)

    for name in unregistered:
        print(f"process-wide static without a reset: {name} (in {statics[name]}); register it "
              f"with a ProcessStateReset beside its definition (src/base/process_state.h)")
    for name in sorted(registered - set(statics) - {REGISTRY}):
        print(f"note: a registration names {name}, which no built object holds")
    print(f"{len(statics)} process-wide statics in {len(binaries)} files, "
          f"{len(unregistered)} without a reset")

    if args.expect_unregistered:
        if unregistered == [args.expect_unregistered]:
            print(f"as expected, {args.expect_unregistered} alone was found without a reset")
            return 0
        print(f"expected {args.expect_unregistered} alone to be found without a reset")
        return 1
    return 1 if unregistered else 0


if __name__ == "__main__":
    sys.exit(main())
