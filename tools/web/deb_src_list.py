#!/usr/bin/env python3
"""Prints a deb-src list mirroring the machine's own deb entries (same
archives, suites, components and keys), for the web build's private apt
configuration. The machine's apt sources are only read, never changed."""
import glob
import re

lines = []


def add(uris, suites, comps, options):
    opts = f" [{options}]" if options else ""
    for uri in uris:
        for suite in suites:
            line = f"deb-src{opts} {uri} {suite} {' '.join(comps)}".rstrip()
            if line not in lines:
                lines.append(line)


def deb822(path):
    text = open(path, encoding="utf-8").read()
    for stanza in re.split(r"\n\s*\n", text):
        fields = {}
        for raw in stanza.splitlines():
            if raw.startswith("#") or ":" not in raw or raw[0].isspace():
                continue
            key, value = raw.split(":", 1)
            fields[key.strip().lower()] = value.strip()
        if "deb" not in fields.get("types", "").split() or fields.get("enabled", "yes") == "no":
            continue
        signed = fields.get("signed-by", "")
        add(fields.get("uris", "").split(), fields.get("suites", "").split(),
            fields.get("components", "").split(), f"signed-by={signed}" if signed.startswith("/") else "")


def one_line(path):
    for raw in open(path, encoding="utf-8"):
        m = re.match(r"^\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s*(.*)$", raw)
        if m:
            add([m.group(2)], [m.group(3)], m.group(4).split(), (m.group(1) or "").strip().strip("[]").strip())


for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        one_line(path)
    except OSError:
        pass
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    deb822(path)
print("\n".join(lines))
