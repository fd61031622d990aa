#!/bin/bash
# Compares what two builds paint for the benchmarks' Workstation List: each
# bench_reports exports the report (PDF and the other formats), and the PDFs
# are compared page by page by their content streams and fonts (qpdf --qdf,
# with the creation date and file identifier left out, which differ on every
# export). The other formats are compared as they are.
#
#   scripts/compare-report-pdfs.sh OLD_BENCH_REPORTS NEW_BENCH_REPORTS [PAGES]
#
# Exit status 0 when every file is the same.
set -euo pipefail
# The PDF writer names its font subsets in the order of a hash table: with a
# fixed seed two exports of the same pages are the same bytes.
export QT_HASH_SEED=0
old=$1
new=$2
pages=${3:-2000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for side in old new; do
    bench=${!side}
    "$bench" --pages "$pages" --out "$work/$side" >"$work/$side.log" 2>&1
    qpdf --qdf --object-streams=disable "$work/$side/Workstation List.pdf" "$work/$side.qdf"
    grep -a -v -e '^ */CreationDate' -e '^ */ID' -e '^%% Original object ID' "$work/$side.qdf" >"$work/$side.txt"
done

status=0
if cmp -s "$work/old.txt" "$work/new.txt"; then
    echo "PDF: the same ($(grep -ac '^%% Page ' "$work/new.txt") pages)"
else
    echo "PDF: differs"
    diff -a "$work/old.txt" "$work/new.txt" | head -20
    status=1
fi
for ext in doc xls txt htm; do
    if cmp -s "$work/old/Workstation List.$ext" "$work/new/Workstation List.$ext"; then
        echo "$ext: the same"
    else
        echo "$ext: differs"
        status=1
    fi
done
exit $status
