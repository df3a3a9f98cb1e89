#!/usr/bin/env python3
"""Runs clang-tidy over the sources of a compile database that match a pattern, JOBS at a time,
and remembers each file it found clean under a key made of all its input: the preprocessed
translation unit (the file and every header it includes, moc output as well), the
.clang-tidy file, the header filter and clang-tidy's version. A file whose key is remembered
is not checked again: that skips what did not change, headers included, and nothing else.
Files with findings are never remembered. Exits 1 on any finding.

Usage: tidy_lauf.py CLANG_TIDY BUILD_DIR CACHE_DIR JOBS HEADER_FILTER FILE_PATTERN LOG
"""

import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import time


def vorverarbeitet(eintrag):
    """The translation unit as the compiler sees it, without line markers (they hold paths)."""
    if "arguments" in eintrag:
        argumente = list(eintrag["arguments"])
    else:
        argumente = shlex.split(eintrag["command"])
    if os.path.basename(argumente[0]) in ("ccache", "sccache"):
        argumente = argumente[1:]
    befehl, i = [], 0
    while i < len(argumente):
        a = argumente[i]
        if a == "-o":
            i += 2
            continue
        if a.startswith("-o") and len(a) > 2:
            i += 1
            continue
        befehl.append("-E" if a == "-c" else a)
        i += 1
    befehl += ["-P", "-o", "-"]
    r = subprocess.run(befehl, cwd=eintrag["directory"], capture_output=True)
    if r.returncode != 0:
        return None
    return r.stdout


def main():
    clang_tidy, baum, cache, jobs, header_filter, muster, log = sys.argv[1:8]
    quelle = os.getcwd()
    with open(os.path.join(baum, "compile_commands.json")) as f:
        datenbank = json.load(f)
    ausdruck = re.compile(muster)
    eintraege, gesehen = [], set()
    for e in datenbank:
        datei = os.path.normpath(os.path.join(e["directory"], e["file"]))
        if ausdruck.search(datei) and datei not in gesehen:
            gesehen.add(datei)
            eintraege.append((datei, e))
    eintraege.sort()

    grund = hashlib.sha256()
    grund.update(subprocess.run([clang_tidy, "--version"], capture_output=True).stdout)
    with open(os.path.join(quelle, ".clang-tidy"), "rb") as f:
        grund.update(f.read())
    grund.update(header_filter.encode())
    os.makedirs(cache, exist_ok=True)

    def pruefe(paar):
        datei, eintrag = paar
        text = vorverarbeitet(eintrag)
        schluessel = None
        if text is not None:
            h = grund.copy()
            h.update(os.path.relpath(datei, quelle).encode() + b"\0" + text)
            schluessel = os.path.join(cache, h.hexdigest())
            if os.path.exists(schluessel):
                return datei, True, True, ""
        r = subprocess.run([clang_tidy, "-p", baum, "--quiet", "--header-filter=" + header_filter, datei],
                           capture_output=True, text=True)
        ausgabe = r.stdout + r.stderr
        sauber = r.returncode == 0 and not re.search(r"(warning|error): ", ausgabe)
        if sauber and schluessel:
            open(schluessel, "w").close()
        if not sauber and not ausgabe.strip():
            ausgabe = "clang-tidy ended with exit code %d and said nothing\n" % r.returncode
        return datei, False, sauber, ausgabe

    anfang = time.monotonic()
    befunde, aus_cache = [], 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=int(jobs)) as pool:
        for datei, gemerkt, sauber, ausgabe in pool.map(pruefe, eintraege):
            aus_cache += gemerkt
            if not sauber:
                befunde.append((datei, ausgabe))
    with open(log, "w") as f:
        for datei, ausgabe in befunde:
            f.write("==== " + datei + "\n" + ausgabe + "\n")
    print("clang-tidy: %d files, %d unchanged since a clean check, %d checked in %d s"
          % (len(eintraege), aus_cache, len(eintraege) - aus_cache, time.monotonic() - anfang))
    return 1 if befunde else 0


if __name__ == "__main__":
    sys.exit(main())
