#!/usr/bin/env python3
# Sums up a Chromium .cpuprofile (tests/web/drive-page.mjs --cpu-profile): the functions the page's
# thread spent the most time in, by their own time and with what they called, as shares of the
# samples. Wasm functions have names when the module was linked with --profiling-funcs.
#   bench/web_profile_top.py FILE [--top 25]
import collections
import json
import sys

profile = json.load(open(sys.argv[1]))
top = int(sys.argv[sys.argv.index("--top") + 1]) if "--top" in sys.argv else 25
nodes = {n["id"]: n for n in profile["nodes"]}
parent = {c: n["id"] for n in profile["nodes"] for c in n.get("children", [])}
counts = collections.Counter(profile["samples"])
total = sum(counts.values())


def name(node):
    frame = node["callFrame"]
    return frame["functionName"] or "(anonymous " + frame["url"].rsplit("/", 1)[-1] + ")"


own = collections.Counter()
inclusive = collections.Counter()
for node_id, count in counts.items():
    own[name(nodes[node_id])] += count
    seen = set()
    while node_id is not None:
        label = name(nodes[node_id])
        if label not in seen:
            inclusive[label] += count
            seen.add(label)
        node_id = parent.get(node_id)
print(f"{total} samples")
print("own time:")
for label, count in own.most_common(top):
    print(f"  {100 * count / total:5.1f}%  {label}")
print("with what it called:")
for label, count in inclusive.most_common(top):
    print(f"  {100 * count / total:5.1f}%  {label}")
