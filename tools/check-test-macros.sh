#!/usr/bin/env bash
# Fails, naming each file:line, where a Qt Test verification macro stands in
# the tests, the fuzz targets or the benchmarks. Inside a GoogleTest test such
# a macro records its failure in Qt Test's own results, which nothing reads,
# and returns from the body: GoogleTest then reports the test as passed.
# Usage: tools/check-test-macros.sh [ROOT] (default: the source tree).
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

macros='QVERIFY|QVERIFY2|QCOMPARE|QCOMPARE_(EQ|NE|LT|LE|GT|GE)'
macros+='|QTRY_[A-Z0-9_]+|QFAIL|QSKIP|QEXPECT_FAIL|QWARN|QFETCH|QFETCH_GLOBAL|QTEST'
macros+='|QVERIFY_THROWS_EXCEPTION|QVERIFY_THROWS_NO_EXCEPTION|QVERIFY_EXCEPTION_THROWN'

dirs=()
for dir in tests fuzz bench; do
    [ -d "$dir" ] && dirs+=("$dir")
done
if [ "${#dirs[@]}" -eq 0 ]; then
    echo "check-test-macros: no tests/, fuzz/ or bench/ under $PWD" >&2
    exit 2
fi

status=0
found="$(grep -rnwE "($macros)" "${dirs[@]}" \
    --include='*.cpp' --include='*.cc' --include='*.cxx' \
    --include='*.h' --include='*.hpp' --include='*.inl')" || status=$?
case "$status" in
0)
    echo "$found"
    echo "check-test-macros: Qt Test verification macros above; use a GoogleTest assertion" \
         "(on QTest::qWaitFor where the condition comes with events)" >&2
    exit 1 ;;
1) echo "check-test-macros: none in ${dirs[*]}" ;;
*) exit "$status" ;;
esac
