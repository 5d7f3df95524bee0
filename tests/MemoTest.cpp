// The memo: its line store, where its lines break into rows, editing through
// real keys on each memo of the window, a line far longer than the view, and
// a batch commit that runs out of memory.
#include "NamedRows.h"
#include "ReferenceRows.h"
#include "WindowFixture.h"
#include "platform/forms/Clipboard.h"
#include "platform/memo/MemoLines.h"
#include "platform/memo/MemoRows.h"
#include "platform/memo/Utf8.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <new>
#include <random>

namespace {

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i > 0 ? "\r\n" : "") + lines[i];
    return text;
}

std::vector<std::string> LinesOf(const TStrings& lines)
{
    std::vector<std::string> result;
    for (int i = 0; i < lines.Count(); ++i)
        result.push_back(lines.Strings(i));
    return result;
}

struct Call {
    int first, removed;
    bool endsWithBreak;
    bool operator==(const Call&) const = default;
};

struct RecordingObserver : TMemoLines::Observer {
    void LinesReplaced(int first, int removed, bool endsWithBreak) override
    {
        calls.push_back({first, removed, endsWithBreak});
    }
    std::vector<Call> calls;
};

// Takes a batch the way the view does, by making room for it, and finds no
// room: the allocation fails as it does when memory runs out (a real one
// this large would be refused by the sanitizers before the system).
struct StarvedObserver : TMemoLines::Observer {
    void LinesReplaced(int, int, bool) override { throw std::bad_alloc(); }
};

}  // namespace

TEST(MemoLines, LinesReadBackExactlyFromTheStoreAndFromTheMemo)
{
    const std::string longLine = std::string(3 << 20, '7') + "é";
    // A line's size is kept with its place up to 65,534 bytes, and aside from 65,535.
    const std::string largestKept(65534, 'k'), firstAside(65535, 'a');
    struct Case {
        const char* name;
        std::function<void(TStrings&)> change;
        std::vector<std::string> lines;
    } cases[] = {
        {"append-joins-with-cr-lf", [](TStrings& l) { l.Append("1 2"); l.Append("2 3"); }, {"1 2", "2 3"}},
        {"an-empty-line-is-a-line", [](TStrings& l) { l.Append(""); l.Append("x"); l.Append(""); }, {"", "x", ""}},
        {"clear-empties", [](TStrings& l) { l.Append("a"); l.Clear(); l.Append("b"); }, {"b"}},
        {"set-text-cr-lf", [](TStrings& l) { l.SetText("1 2\r\n2 3"); }, {"1 2", "2 3"}},
        {"set-text-lf-final-break", [](TStrings& l) { l.SetText("1 2\n2 3\n"); }, {"1 2", "2 3"}},
        {"set-text-lone-cr", [](TStrings& l) { l.SetText("1 2\r2 3"); }, {"1 2", "2 3"}},
        {"set-text-final-lone-cr", [](TStrings& l) { l.SetText("1 2\r\n2 3\r"); }, {"1 2", "2 3"}},
        {"set-text-final-cr-lf-and-cr", [](TStrings& l) { l.SetText("a\r\r\n\r"); }, {"a", "", ""}},
        {"set-text-blank-lines", [](TStrings& l) { l.SetText("a\r\n\r\n\nb"); }, {"a", "", "", "b"}},
        {"set-text-replaces", [](TStrings& l) { l.Append("old"); l.SetText("new"); }, {"new"}},
        {"line-feed-inside-a-line", [](TStrings& l) { l.Append("greeting\n"); l.Append("x"); }, {"greeting\n", "x"}},
        {"carriage-return-inside-a-line", [](TStrings& l) { l.Append("a\rb\r\nc"); }, {"a\rb\r\nc"}},
        {"no-break-space-and-accents", [](TStrings& l) { l.Append("1\u00A02 é\t°"); }, {"1\u00A02 é\t°"}},
        {"long-line", [&](TStrings& l) { l.Append(longLine); l.Append("end"); }, {longLine, "end"}},
        {"sizes-around-the-place-limit", [&](TStrings& l) { l.Append(largestKept); l.Append(firstAside); l.Append(""); },
         {largestKept, firstAside, ""}},
        {"long-line-between-short-ones", [&](TStrings& l) { l.Append("a"); l.Append(longLine); l.Append("b"); }, {"a", longLine, "b"}},
        {"batch", [](TStrings& l) { l.BeginUpdate(); l.Append("a"); l.Append("b"); l.EndUpdate(); }, {"a", "b"}},
    };
    TForm form(Application);
    form.Widget()->show();
    for (const Case& c : cases) {
        TMemoLines store;
        auto* memo = new TMemo(&form);
        for (TStrings* lines : {static_cast<TStrings*>(&store), memo->Lines()}) {
            c.change(*lines);
            QApplication::processEvents();
            EXPECT_EQ(lines->Count(), static_cast<int>(c.lines.size())) << c.name;
            EXPECT_TRUE(LinesOf(*lines) == c.lines) << c.name;
            EXPECT_TRUE(lines->Text() == Joined(c.lines)) << c.name;
        }
        delete memo;
    }
}

// The user's edits store new text beside the old; once most of the stored
// text is old, the lines move to fresh blocks. Every line reads back as it
// was last written, through replacements of one line by several and of
// several by one.
TEST(MemoLines, ManyEditsLeaveEveryLineAsLastWritten)
{
    std::vector<std::string> expected;
    for (int i = 0; i < 1000; ++i)
        expected.push_back(std::to_string(i) + " " + std::to_string(i + 1));
    TMemoLines store;
    store.SetText(Joined(expected));
    std::mt19937 random(3);
    for (int edit = 0; edit < 20000; ++edit) {
        const int first = static_cast<int>(random() % (expected.size() - 1));
        const int count = 1 + static_cast<int>(random() % 2);
        std::vector<std::string> lines(expected.size() < 1500 ? 2 : 1);
        for (std::string& line : lines)
            line = expected[static_cast<std::size_t>(first)].substr(0, 20) + std::string(random() % 300, 'x');
        store.Replace(first, count, std::vector<std::string_view>(lines.begin(), lines.end()));
        expected.erase(expected.begin() + first, expected.begin() + first + count);
        expected.insert(expected.begin() + first, lines.begin(), lines.end());
    }
    EXPECT_TRUE(LinesOf(store) == expected);
}

TEST(MemoLines, ABatchIsReportedOnceWhenCommitted)
{
    TMemoLines lines;
    RecordingObserver observer;
    lines.SetObserver(&observer);
    lines.Append("a");
    lines.BeginUpdate();
    lines.Append("b");
    lines.Append("c");
    EXPECT_EQ(observer.calls.size(), 1u);
    lines.EndUpdate();
    lines.BeginUpdate();
    lines.Clear();
    lines.Append("d");
    lines.EndUpdate();
    lines.SetText("e\r\nf");
    const std::vector<Call> expected{{0, 0, true}, {1, 0, true}, {0, 3, true}, {0, 1, false}};
    EXPECT_TRUE(observer.calls == expected);
}

TEST(MemoLines, ACommitThatRunsOutOfMemoryRaisesAndKeepsWholeLines)
{
    TMemoLines lines;
    StarvedObserver observer;
    lines.SetObserver(&observer);
    lines.BeginUpdate();
    lines.Append("1-2  ");
    lines.Append("2-3  ");
    EXPECT_THROW(lines.EndUpdate(), std::bad_alloc);
    EXPECT_EQ(lines.UpdateCount(), 0);
    EXPECT_EQ(lines.Text(), "1-2  \r\n2-3  ");
}

namespace {

// The rows against the reference's: every row's line and span, the row of
// the caret at every character of the shorter lines and at a sample of the
// long ones, and at each segment's end; then the count. The first difference
// is named.
testing::AssertionResult RowsMatch(const MemoRows& rows, const std::vector<std::string>& lines,
                                   const std::vector<ReferenceSegment>& reference)
{
    for (const ReferenceSegment& segment : reference) {
        for (long long r = 0; r < segment.RowCount(); ++r) {
            const MemoRows::Row got = rows.RowAt(segment.firstRow + r);
            const int begin = segment.rowStarts[static_cast<std::size_t>(r)];
            const int end = segment.rowStarts[static_cast<std::size_t>(r) + 1];
            if (got.line != segment.line || got.begin != begin || got.end != end)
                return testing::AssertionFailure()
                       << "row " << segment.firstRow + r << " is line " << got.line << " bytes [" << got.begin << ", "
                       << got.end << "), not line " << segment.line << " bytes [" << begin << ", " << end << ")";
        }
        const std::size_t stride = lines[static_cast<std::size_t>(segment.line)].size() > 6000 ? 97 : 1;
        for (std::size_t k = 0; k < segment.characters.size(); k += stride) {
            const auto [byte, r] = segment.characters[k];
            if (rows.RowOf(segment.line, byte) != segment.firstRow + r)
                return testing::AssertionFailure() << "line " << segment.line << " byte " << byte << " is on row "
                                                   << rows.RowOf(segment.line, byte) << ", not "
                                                   << segment.firstRow + r;
        }
        const long long last = segment.firstRow + segment.RowCount() - 1;
        if (rows.RowOf(segment.line, segment.end) != last)
            return testing::AssertionFailure() << "line " << segment.line << " byte " << segment.end
                                               << " (a segment's end) is on row "
                                               << rows.RowOf(segment.line, segment.end) << ", not " << last;
    }
    const long long count = reference.empty() ? 0 : reference.back().firstRow + reference.back().RowCount();
    if (rows.RowCount() != count)
        return testing::AssertionFailure() << rows.RowCount() << " rows, not " << count;
    return testing::AssertionSuccess();
}

}  // namespace

// MemoRows against a character-by-character walk of the same rule.
TEST(MemoRows, RowsMatchALiteralWalkOfTheAdvances)
{
    struct Lines : MemoRows::Source {
        int LineCount() const override { return static_cast<int>(text.size()); }
        std::string_view LineText(int line) const override { return text[static_cast<std::size_t>(line)]; }
        std::vector<std::string> text;
    } source;
    const auto advance = [](char32_t code) -> std::int64_t {
        return code == U'W' ? 11 * 64 : code == U'é' ? 7 * 64 + 13 : code == U'\U0001D11E' ? 15 * 64 : code == U'\n' || code == U'\r' ? 0 : 6 * 64 + 40;
    };
    const char* pieces[] = {"1", "-", " ", "é", "\u00A0", "\U0001D11E", "W", "\n", "\r\n", "\r"};
    std::mt19937 random(7);
    const auto randomLine = [&](std::size_t length) {
        std::string line;
        while (line.size() < length) {
            const std::size_t pick = random() % 100;
            line += pieces[pick < 90 ? pick % 7 : 7 + pick % 3];
        }
        return line;
    };
    for (const std::size_t length : {0u, 1u, 5u, 40u, 300u, 5000u, 12000u})
        source.text.push_back(randomLine(length));
    // Short lines enough for rows to be counted over several blocks of lines.
    for (int i = 0; i < 200; ++i)
        source.text.push_back(randomLine(random() % 80));
    // And lines of ASCII alone, the commonest, which are measured apart.
    for (int i = 0; i < 200; ++i) {
        std::string line(random() % 300, ' ');
        for (char& c : line)
            c = "1- W"[random() % 4];
        source.text.push_back(line);
    }
    source.text.push_back(randomLine(40000));
    std::erase(source.text.back(), '\n');
    std::erase(source.text.back(), '\r');  // a long line without breaks, found from its kept row starts

    MemoRows rows(source, std::make_shared<CharAdvances>(advance));
    const auto check = [&](std::int64_t width) {
        rows.SetWrapWidth(width);
        rows.Update();
        return RowsMatch(rows, source.text, ReferenceRows(source.text, advance, width));
    };
    EXPECT_TRUE(check(0)) << "no wrap";
    EXPECT_TRUE(check(200 * 64)) << "200 px";
    EXPECT_TRUE(check(57 * 64 + 5)) << "57 px and a bit";

    // Lines replaced in the middle shift the ones after them.
    source.text.erase(source.text.begin() + 2, source.text.begin() + 4);
    source.text.insert(source.text.begin() + 2, {randomLine(3000), "W", ""});
    rows.Splice(2, 2, 3);
    EXPECT_TRUE(check(57 * 64 + 5)) << "after a splice";
    // The rows at the width before come back when no line changed since.
    EXPECT_TRUE(check(200 * 64)) << "200 px after a splice at 57";
    EXPECT_TRUE(check(57 * 64 + 5)) << "back to 57 px";
    // A splice across blocks, and one at the end.
    source.text.erase(source.text.begin() + 70, source.text.begin() + 150);
    source.text.insert(source.text.begin() + 70, {randomLine(30), randomLine(900)});
    rows.Splice(70, 80, 2);
    EXPECT_TRUE(check(57 * 64 + 5)) << "after a splice across blocks";
    source.text.push_back(randomLine(50));
    rows.Splice(source.LineCount() - 1, 0, 1);
    EXPECT_TRUE(check(57 * 64 + 5)) << "after an append";
    // New lines are measured by the walk that places them; their widths
    // then tell which fit in one row at another width.
    std::vector<std::string> ascii;
    for (int i = 0; i < 40; ++i) {
        std::string line(static_cast<std::size_t>(10 + i), ' ');
        for (char& c : line)
            c = "1- W"[random() % 4];
        ascii.push_back(line);
    }
    source.text.insert(source.text.begin() + 5, ascii.begin(), ascii.end());
    rows.Splice(5, 0, 40);
    EXPECT_TRUE(check(57 * 64 + 5)) << "after new lines of ASCII";
    EXPECT_TRUE(check(200 * 64)) << "those lines at 200 px";
}

namespace {

using KeyScript = std::function<void(QWidget*)>;

void Keys(QWidget* w, std::initializer_list<QKeySequence> keys)
{
    for (const QKeySequence& key : keys)
        QTest::keySequence(w, key);
}

QKeySequence Standard(QKeySequence::StandardKey key) { return QKeySequence(key)[0]; }

const std::string kDefaultBonds = "1 2\r\n2 3\r\n3 4\r\n4 5, 4 8\r\n5 6\r\n6 7, 6 9\r\n8 10\r\n10 11";

struct EditCase {
    const char* name;
    TMemo* TCarboneForm::*memo;
    KeyScript keys;
    std::string text;       // the memo's text afterwards
    std::string clipboard;  // the clipboard's afterwards, when not empty
};

void PrintTo(const EditCase& row, std::ostream* out) { *out << row.name; }

const EditCase kEdits[] = {
    {"typing-below-the-last-line", &TCarboneForm::MemoDataIn,
     [](QWidget* w) { Keys(w, {QKeySequence(Qt::CTRL | Qt::Key_End)}); QTest::keyClicks(w, "11 12"); },
     kDefaultBonds + "\r\n11 12", ""},
    {"delete-and-backspace", &TCarboneForm::MemoDataIn,
     [](QWidget* w) { Keys(w, {QKeySequence(Qt::CTRL | Qt::Key_Home), Qt::Key_Delete, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_End, Qt::Key_Backspace}); },
     "\r\n2 3\r\n3 4\r\n4 5, 4 8\r\n5 6\r\n6 7, 6 9\r\n8 10\r\n10 11", ""},
    {"enter-splits-and-backspace-joins", &TCarboneForm::MemoDataIn,
     [](QWidget* w) {
         Keys(w, {QKeySequence(Qt::CTRL | Qt::Key_Home), Qt::Key_Right, Qt::Key_Return, Qt::Key_Down, Qt::Key_Home, Qt::Key_Backspace});
     },
     "1\r\n 22 3\r\n3 4\r\n4 5, 4 8\r\n5 6\r\n6 7, 6 9\r\n8 10\r\n10 11", ""},
    {"arrows-keep-the-column", &TCarboneForm::MemoDataIn,
     [](QWidget* w) { Keys(w, {QKeySequence(Qt::CTRL | Qt::Key_Home), Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_End, Qt::Key_Up}); QTest::keyClicks(w, "x"); },
     "1 2\r\n2 3\r\n3 4x\r\n4 5, 4 8\r\n5 6\r\n6 7, 6 9\r\n8 10\r\n10 11", ""},
    {"shift-selection-is-replaced", &TCarboneForm::MemoDataIn,
     [](QWidget* w) { Keys(w, {QKeySequence(Qt::CTRL | Qt::Key_Home), QKeySequence(Qt::SHIFT | Qt::Key_Down), QKeySequence(Qt::SHIFT | Qt::Key_End)}); QTest::keyClicks(w, "9 9"); },
     "9 9\r\n3 4\r\n4 5, 4 8\r\n5 6\r\n6 7, 6 9\r\n8 10\r\n10 11", ""},
    {"cut-all-then-paste-twice", &TCarboneForm::MemoDataIn,
     [](QWidget* w) { Keys(w, {Standard(QKeySequence::SelectAll), Standard(QKeySequence::Cut), Standard(QKeySequence::Paste), Standard(QKeySequence::Paste)}); },
     kDefaultBonds + "\r\n" + kDefaultBonds, "1 2\n2 3\n3 4\n4 5, 4 8\n5 6\n6 7, 6 9\n8 10\n10 11\n"},
    {"copy-a-word-paste-it-at-the-start", &TCarboneForm::MemoDataIn,
     [](QWidget* w) {
         Keys(w, {QKeySequence(Qt::CTRL | Qt::Key_Up), QKeySequence(Qt::CTRL | Qt::Key_Home), Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right), Standard(QKeySequence::Copy), QKeySequence(Qt::CTRL | Qt::Key_Home), Standard(QKeySequence::Paste)});
     },
     "4 1 2\r\n2 3\r\n3 4\r\n4 5, 4 8\r\n5 6\r\n6 7, 6 9\r\n8 10\r\n10 11", "4 "},
    {"undo-and-redo-a-word", &TCarboneForm::MemoDataIn,
     [](QWidget* w) {
         QTest::keyClicks(w, "12 13");
         Keys(w, {Standard(QKeySequence::Undo), Standard(QKeySequence::Redo), Standard(QKeySequence::Undo), Qt::Key_Backspace, Standard(QKeySequence::Undo)});
     },
     kDefaultBonds, ""},
    {"an-input-method-commits-an-accent", &TCarboneForm::MemoDataIn,
     [](QWidget* w) {
         QInputMethodEvent compose(QStringLiteral("^"), {});
         QApplication::sendEvent(w, &compose);
         QInputMethodEvent commit(QString(), {});
         commit.setCommitString(QStringLiteral("ê"));
         QApplication::sendEvent(w, &commit);
     },
     kDefaultBonds + "\r\nê", ""},
    {"the-log-takes-typing", &TCarboneForm::MemoOut,
     [](QWidget* w) { QTest::keyClicks(w, "note"); Keys(w, {Qt::Key_Home, Qt::Key_Delete}); },
     "Bienvenue dans le Verzaneur :-)\n\r\note", ""},
    {"read-only-refuses-edits-and-copies", &TCarboneForm::MemoSelectedData,
     [](QWidget* w) {
         QTest::keyClicks(w, "9");
         Keys(w, {Qt::Key_Backspace, Qt::Key_Return, QKeySequence(Qt::CTRL | Qt::Key_Home), Qt::Key_Delete,
                  Standard(QKeySequence::SelectAll), Standard(QKeySequence::Copy), Qt::Key_Right, Qt::Key_Up,
                  QKeySequence(Qt::SHIFT | Qt::Key_Up), Standard(QKeySequence::Cut), Standard(QKeySequence::Paste),
                  Standard(QKeySequence::Undo)});
         QInputMethodEvent commit(QString(), {});
         commit.setCommitString(QStringLiteral("é"));
         QApplication::sendEvent(w, &commit);
     },
     kDefaultBonds, "1 2\n2 3\n3 4\n4 5, 4 8\n5 6\n6 7, 6 9\n8 10\n10 11\n"},
};

class MemoEditTest : public WindowTest, public testing::WithParamInterface<EditCase> {};

}  // namespace

TEST_P(MemoEditTest, EditingThroughRealKeysOnEachMemo)
{
    const EditCase& c = GetParam();
    form->PageControl->SetActivePage((form->*c.memo) == form->MemoSelectedData ? form->TabSheetSelectedinput : form->TabSheetManualinput);
    QApplication::clipboard()->setText(QStringLiteral("1 2\n2 3\n3 4\n4 5, 4 8\n5 6\n6 7, 6 9\n8 10\n10 11\n"));
    QWidget* w = (form->*c.memo)->Widget();
    w->setFocus();
    c.keys(w);
    EXPECT_EQ((form->*c.memo)->Lines()->Text(), c.text);
    if (!c.clipboard.empty()) {
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.clipboard);
    }
}

INSTANTIATE_TEST_SUITE_P(Memo, MemoEditTest, testing::ValuesIn(kEdits), RowName<EditCase>);

namespace {

struct CopyCase {
    const char* name;
    std::vector<std::string> lines;  // appended to the emptied log
    KeyScript keys;                  // the selection, then Ctrl+C
    std::string copied;              // the clipboard's bytes afterwards
};

void PrintTo(const CopyCase& row, std::ostream* out) { *out << row.name; }

const KeyScript kAllOfIt = [](QWidget* w) { Keys(w, {Standard(QKeySequence::SelectAll), Standard(QKeySequence::Copy)}); };
const std::string kLongLine = std::string(3 << 20, '7') + "-8";

// What the clipboard held when a copy made a string of the selection, line
// by line: a line that is not UTF-8 has its bad bytes replaced, and a byte
// order mark that opens a line is dropped; the lines are joined by line
// feeds, a line's own breaks kept.
const CopyCase kCopies[] = {
    {"all-of-plain-lines", {"1-2  2-3", "", "x"}, kAllOfIt, "1-2  2-3\n\nx\n"},
    {"cr-lf-and-cr-inside-lines", {"a\r\nb", "c\rd", "e\n"}, kAllOfIt, "a\r\nb\nc\rd\ne\n\n"},
    {"accents-and-astral", {"molécule à 1", "\U0001D11E 2", "\u00A0"}, kAllOfIt, "molécule à 1\n\U0001D11E 2\n\u00A0\n"},
    {"a-byte-order-mark-opening-a-line-is-dropped", {"x", "\xEF\xBB\xBFy"}, kAllOfIt, "x\ny\n"},
    {"a-byte-order-mark-inside-a-line-stays", {"x\xEF\xBB\xBFy"}, kAllOfIt, "x\xEF\xBB\xBFy\n"},
    {"bytes-that-are-not-utf8-are-replaced", {"a\xFF" "b", "\xC3", "\xED\xA0\x80"}, kAllOfIt,
     "a\xEF\xBF\xBD" "b\n\xEF\xBF\xBD\n\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\n"},
    {"a-long-line", {"a", kLongLine, "b"}, kAllOfIt, "a\n" + kLongLine + "\nb\n"},
    {"part-of-a-line", {"1-2  2-3"},
     [](QWidget* w) {
         Keys(w, {QKeySequence(Qt::CTRL | Qt::Key_Home), Qt::Key_Right, QKeySequence(Qt::SHIFT | Qt::Key_Right),
                  QKeySequence(Qt::SHIFT | Qt::Key_Right), Standard(QKeySequence::Copy)});
     },
     "-2"},
    {"across-lines-from-the-end-backwards", {"é1", "2\r\n3", "45"},
     [](QWidget* w) {
         Keys(w, {QKeySequence(Qt::CTRL | Qt::Key_End), Qt::Key_Left, Qt::Key_Left, QKeySequence(Qt::SHIFT | Qt::Key_Up),
                  QKeySequence(Qt::SHIFT | Qt::Key_Up), QKeySequence(Qt::SHIFT | Qt::Key_Left), Standard(QKeySequence::Copy)});
     },
     "2\r\n3\n4"},
};

class MemoCopyTest : public WindowTest, public testing::WithParamInterface<CopyCase> {};

std::string ClipboardBytes() { return QApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")).toStdString(); }

}  // namespace

// What another program reads (the bytes of text/plain, the string, and the
// targets it is offered) and what the program reads itself.
TEST_P(MemoCopyTest, TheCopyIsTheSelectionByteForByte)
{
    const CopyCase& c = GetParam();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    form->MemoOut->Lines()->Clear();
    for (const std::string& line : c.lines)
        form->MemoOut->Lines()->Append(line);
    QWidget* w = form->MemoOut->Widget();
    w->setFocus();
    c.keys(w);
    EXPECT_TRUE(ClipboardBytes() == c.copied) << c.name;
    EXPECT_TRUE(QApplication::clipboard()->text().toUtf8().toStdString() == c.copied) << c.name;
    EXPECT_TRUE(ClipboardText() == c.copied) << c.name;
    EXPECT_EQ(QApplication::clipboard()->mimeData()->formats(), QStringList{QStringLiteral("text/plain")}) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Memo, MemoCopyTest, testing::ValuesIn(kCopies), RowName<CopyCase>);

// The clipboard keeps the selection as it was copied, whatever the memo
// does afterwards; pasted into a memo, it splits into lines at its breaks.
TEST_F(WindowTest, ACopyStaysWhatWasSelectedAndPastesBackLineByLine)
{
    TStrings* log = form->MemoOut->Lines();
    log->Clear();
    log->Append("molécule 1-2");
    log->Append("a\r\nb");
    QWidget* w = form->MemoOut->Widget();
    w->setFocus();
    Keys(w, {Standard(QKeySequence::SelectAll), Standard(QKeySequence::Copy)});
    const std::string copied = "molécule 1-2\na\r\nb\n";
    QTest::keyClicks(w, "typed over it");
    log->Append("appended");
    EXPECT_TRUE(ClipboardBytes() == copied);
    log->Clear();
    EXPECT_TRUE(ClipboardBytes() == copied);
    EXPECT_TRUE(QApplication::clipboard()->text() == QString::fromUtf8(copied));

    form->PageControl->SetActivePage(form->TabSheetManualinput);
    QWidget* in = form->MemoDataIn->Widget();
    in->setFocus();
    Keys(in, {Standard(QKeySequence::SelectAll), Standard(QKeySequence::Paste)});
    EXPECT_TRUE(LinesOf(*form->MemoDataIn->Lines()) == (std::vector<std::string>{"molécule 1-2", "a", "b"}));
    Keys(in, {Standard(QKeySequence::Undo)});
    EXPECT_EQ(form->MemoDataIn->Lines()->Text(), kDefaultBonds);
}

// Text another program put on the clipboard, with characters beyond ASCII
// and every kind of line break, reaches the memo in UTF-8 line by line.
TEST_F(WindowTest, APasteOfTextBeyondAsciiKeepsEveryCharacter)
{
    struct Case {
        const char* name;
        QString clipboard;
        std::vector<std::string> lines;
    } cases[] = {
        {"ascii", QStringLiteral("1 2\n2 3\n"), {"1 2", "2 3"}},
        {"accents-and-breaks", QString::fromUtf8("é 1\r\nà 2\r° 3\n\u00A04"), {"é 1", "à 2", "° 3", "\u00A04"}},
        {"astral-and-no-break-space", QString::fromUtf8("\U0001D11E\u00A0\U0001F600\n"), {"\U0001D11E\u00A0\U0001F600"}},
        {"ascii-then-one-accent-far-on", QString(5000, QLatin1Char('7')) + QString::fromUtf8("ü"), {std::string(5000, '7') + "ü"}},
    };
    form->PageControl->SetActivePage(form->TabSheetManualinput);
    QWidget* in = form->MemoDataIn->Widget();
    in->setFocus();
    for (const Case& c : cases) {
        QApplication::clipboard()->setText(c.clipboard);
        EXPECT_TRUE(ClipboardText() == c.clipboard.toUtf8().toStdString()) << c.name;
        Keys(in, {Standard(QKeySequence::SelectAll), Standard(QKeySequence::Paste)});
        EXPECT_TRUE(LinesOf(*form->MemoDataIn->Lines()) == c.lines) << c.name;
    }
}

TEST_F(WindowTest, TheMemoPassesTabOnAndSelectsAWordOnADoubleClick)
{
    QWidget* memo = form->MemoDataIn->Widget();
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_FALSE(memo->hasFocus());
    EXPECT_EQ(form->MemoDataIn->Lines()->Text(), kDefaultBonds);

    // The word "10" of the last line, found through the accessible text.
    memo->setFocus();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(memo);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    const int offset = static_cast<int>(QString::fromStdString(kDefaultBonds).replace("\r\n", "\n").lastIndexOf("10"));
    const QRect rect = text->characterRect(offset);
    ASSERT_FALSE(rect.isNull());
    auto* area = static_cast<QAbstractScrollArea*>(memo);
    const QPoint at = area->viewport()->mapFromGlobal(rect.center());
    QTest::mouseDClick(area->viewport(), Qt::LeftButton, {}, at);
    QTest::keyClicks(memo, "12");
    EXPECT_EQ(form->MemoDataIn->Lines()->Strings(7), "12 11");
    EXPECT_EQ(text->text(0, 3), "1 2");

    // Screen readers edit through the same rules as keys.
    accessible->editableTextInterface()->insertText(0, QStringLiteral("0 1\n"));
    EXPECT_EQ(form->MemoDataIn->Lines()->Strings(0), "0 1");
    QAccessibleInterface* readOnly = QAccessible::queryAccessibleInterface(form->MemoSelectedData->Widget());
    readOnly->editableTextInterface()->insertText(0, QStringLiteral("0 1\n"));
    EXPECT_EQ(form->MemoSelectedData->Lines()->Strings(0), "1 2");
    EXPECT_TRUE(readOnly->state().readOnly);
}

namespace {

// One line at one width, and the rows it breaks into. Every character is
// 10 pixels wide but the CJK ones, 20, and a tab, one tab stop of 80.
struct WrapCase {
    const char* name;
    const char* line;
    int width;  // in pixels
    std::vector<std::string> rows;
};

void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

const WrapCase kWraps[] = {
    {"a-number-at-a-rows-end", "1-2  22-3  4-99915  6-7", 100, {"1-2  22-3  ", "4-99915  ", "6-7"}},
    {"a-run-longer-than-a-row", "ab 123456789012 cd", 50, {"ab ", "12345", "67890", "12 cd"}},
    {"several-spaces-at-the-break", "abc     def", 50, {"abc     ", "def"}},
    {"a-line-of-spaces", "            ", 50, {"            "}},
    {"text-beyond-ascii", "éé 日本語日本 é", 50, {"éé ", "日本", "語日", "本 é"}},
    {"a-word-ending-exactly-at-the-width", "abcd efgh ijkl", 40, {"abcd ", "efgh ", "ijkl"}},
    {"a-cut-exactly-at-the-width", "abcdefgh abcd", 40, {"abcd", "efgh ", "abcd"}},
    {"a-character-wider-than-the-row", "日x", 15, {"日", "x"}},
    {"spaces-that-start-the-line", "  abcd", 40, {"  ", "abcd"}},
    {"a-tab-is-a-blank", "ab\tcd", 110, {"ab\t", "cd"}},
    {"a-no-break-space-is-not", "ab\u00A0cdef", 40, {"ab\u00A0c", "def"}},
    {"breaks-inside-the-line", "ab cd\nef gh\r\n\r\nij", 40, {"ab ", "cd", "ef ", "gh", "", "ij"}},
};

class MemoWrapTest : public testing::TestWithParam<WrapCase> {};

// The rows of the line, then, at every character, the row that shows the
// caret there: the row it is on, and at a segment's end its last row.
TEST_P(MemoWrapTest, RowsBreakAfterBlanksAndCutOnlyAWordWiderThanTheRow)
{
    const WrapCase& c = GetParam();
    struct Line : MemoRows::Source {
        int LineCount() const override { return 1; }
        std::string_view LineText(int) const override { return text; }
        std::string text;
    } source;
    source.text = c.line;
    const auto advance = [](char32_t code) -> std::int64_t { return code >= 0x3000 ? 20 * 64 : 10 * 64; };
    MemoRows rows(source, std::make_shared<CharAdvances>(advance));
    rows.SetWrapWidth(c.width * 64);
    rows.Update();
    std::vector<std::string> got;
    for (long long r = 0; r < rows.RowCount(); ++r) {
        const MemoRows::Row row = rows.RowAt(r);
        got.push_back(
            source.text.substr(static_cast<std::size_t>(row.begin), static_cast<std::size_t>(row.end - row.begin)));
    }
    EXPECT_EQ(got, c.rows);
    for (long long r = 0; r < rows.RowCount(); ++r) {
        const MemoRows::Row row = rows.RowAt(r);
        const bool segmentEnds = row.end == static_cast<int>(source.text.size()) ||
                                 source.text[static_cast<std::size_t>(row.end)] == '\n' ||
                                 source.text[static_cast<std::size_t>(row.end)] == '\r';
        const int last = segmentEnds ? row.end : row.end - 1;
        for (int byte = row.begin; byte <= last; byte = byte < row.end ? NextUtf8Boundary(source.text, byte) : byte + 1)
            EXPECT_EQ(rows.RowOf(0, byte), r) << "byte " << byte;
    }
}

INSTANTIATE_TEST_SUITE_P(Memo, MemoWrapTest, testing::ValuesIn(kWraps), RowName<WrapCase>);

}  // namespace

// The log wraps a line of bond pairs between pairs, never inside a number;
// and the caret's keys, the selection and a click agree with those rows.
TEST_F(WindowTest, TheLogWrapsBetweenPairsAndItsKeysFollowTheRows)
{
    std::string pairs;
    for (int i = 1; i <= 45; ++i)
        pairs += std::to_string(i * 997) + "-" + std::to_string(i * 9973) + "  ";
    form->MemoOut->Lines()->Clear();
    form->MemoOut->Lines()->Append(pairs);
    QApplication::processEvents();
    auto* log = static_cast<QAbstractScrollArea*>(form->MemoOut->Widget());
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(log)->textInterface();
    ASSERT_EQ(log->verticalScrollBar()->maximum(), 0) << "the whole line is in sight";

    // The rows as shown: where the characters' tops change.
    std::vector<int> starts{0};
    std::vector<int> tops{text->characterRect(0).top()};
    for (int offset = 1; offset < static_cast<int>(pairs.size()); ++offset) {
        const QRect rect = text->characterRect(offset);
        ASSERT_FALSE(rect.isNull()) << offset;
        if (rect.top() != tops.back()) {
            EXPECT_GT(rect.top(), tops.back()) << offset;
            starts.push_back(offset);
            tops.push_back(rect.top());
        }
    }
    starts.push_back(static_cast<int>(pairs.size()));
    ASSERT_GE(starts.size(), 4u) << "the line takes several rows";
    for (std::size_t k = 1; k + 1 < starts.size(); ++k) {
        const auto at = static_cast<std::size_t>(starts[k]);
        EXPECT_TRUE(pairs[at - 1] == ' ' && pairs[at] != ' ')
            << "row " << k << " starts inside a pair: ..." << pairs.substr(at - 6, 12);
    }

    log->setFocus();
    for (std::size_t k = 0; k + 2 < starts.size(); ++k) {
        const int begin = starts[k], end = starts[k + 1];
        text->setCursorPosition(begin + 3);
        QTest::keyClick(log, Qt::Key_Home);
        EXPECT_EQ(text->cursorPosition(), begin) << "Home on row " << k;
        QTest::keyClick(log, Qt::Key_End, Qt::ShiftModifier);
        int from = 0, to = 0;
        text->selection(0, &from, &to);
        EXPECT_EQ(from, begin) << "Shift+End on row " << k;
        EXPECT_EQ(to, end) << "Shift+End on row " << k << " selects the row and its blanks";
        text->setCursorPosition(begin + 1);
        QTest::keyClick(log, Qt::Key_Down);
        EXPECT_EQ(text->characterRect(text->cursorPosition()).top(), tops[k + 1]) << "Down from row " << k;
        const QRect first = text->characterRect(end);
        QTest::mouseClick(log->viewport(), Qt::LeftButton, {},
                          log->viewport()->mapFromGlobal(first.topLeft() + QPoint(1, first.height() / 2)));
        EXPECT_EQ(text->cursorPosition(), end) << "a click at the start of row " << k + 1;
    }
}

// Each change lays the rows out again at once: what is asked right after
// it (the scroll range, where the caret is) is current without a turn of
// the event loop, and asking changes nothing.
TEST_F(WindowTest, TheLogsRowsFollowEachChangeAtOnce)
{
    auto* log = static_cast<QAbstractScrollArea*>(form->MemoOut->Widget());
    QScrollBar* bar = log->verticalScrollBar();
    QApplication::processEvents();
    const int before = bar->maximum();
    const auto caretShows = [&](const char* when) {
        const QRect caret = log->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        EXPECT_FALSE(caret.isEmpty()) << when;
        EXPECT_TRUE(log->rect().contains(caret)) << when;
        EXPECT_EQ(log->inputMethodQuery(Qt::ImCursorRectangle).toRect(), caret) << when;
    };

    form->MemoOut->Lines()->Append(std::string(20000, '7'));
    const int wrapped = bar->maximum();
    EXPECT_GT(wrapped, before + 10) << "the long line takes many rows";
    EXPECT_EQ(bar->value(), wrapped) << "the caret's line below it is in sight";
    caretShows("after the append");

    TFont larger = form->MemoOut->Font();
    larger.Height = 2 * larger.Height;
    form->MemoOut->SetFont(larger);
    EXPECT_GT(bar->maximum(), wrapped) << "wider characters, fewer rows to a page";

    form->MemoOut->SetWordWrap(false);
    EXPECT_LE(bar->maximum(), before + 2) << "one row a line";
    caretShows("without word wrap");
}

TEST_F(WindowTest, ALineFarLongerThanTheLogWrapsAndScrollsToItsEnd)
{
    std::string pairs;
    for (int i = 1; i <= 200000; ++i)
        pairs += std::to_string(i) + "-" + std::to_string(i + 1) + "  ";
    form->MemoOut->Lines()->Append(pairs);
    form->MemoOut->Lines()->Append("last");
    QApplication::processEvents();
    auto* log = static_cast<QAbstractScrollArea*>(form->MemoOut->Widget());
    QScrollBar* bar = log->verticalScrollBar();
    // About 3 MB at some 600 pixels a row: tens of thousands of rows, and
    // the log was scrolled to its end by the append.
    EXPECT_GT(bar->maximum(), 20000);
    EXPECT_EQ(bar->value(), bar->maximum());

    log->setFocus();
    QTest::keyClick(log, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(log, Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), bar->pageStep());
    QTest::keyClick(log, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), bar->maximum());

    // What shows at the end is the end of the line and "last": the rows
    // painted hold dark pixels, and the caret sits in sight after "last".
    const QImage image = log->viewport()->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(log)->textInterface();
    EXPECT_FALSE(text->characterRect(text->cursorPosition() - 1).isNull());
    EXPECT_EQ(text->text(text->cursorPosition() - 5, text->cursorPosition()), "last\n");

    // A narrower log wraps into more rows.
    const int rows = bar->maximum() + bar->pageStep();
    form->SetClientSize(form->ClientWidth() / 2, form->ClientHeight());
    QApplication::processEvents();
    EXPECT_GT(bar->maximum() + bar->pageStep(), rows * 3 / 2);
}

TEST_F(WindowTest, ASearchWhoseBatchCommitRunsOutOfMemoryShowsTheBoxAndKeepsWholeLines)
{
    form->PageControl->SetActivePage(form->TabSheetSelectedinput);
    form->ButtonLoadSelectedData->Click();
    form->ButtonCalcule->Click();
    std::vector<std::string> expected = LogAfterGreeting();
    const std::size_t load = expected.size() - 6;  // the search wrote 6 lines: a blank, two titles, three branches
    expected.insert(expected.end(), expected.begin() + static_cast<std::ptrdiff_t>(load), expected.end());

    auto* log = static_cast<TMemoLines*>(form->MemoOut->Lines());
    StarvedObserver starved;
    TMemoLines::Observer* view = log->SetObserver(&starved);
    ClearBoxes();
    form->ButtonCalcule->Click();
    log->SetObserver(view);

    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "Mémoire insuffisante.");
    EXPECT_TRUE(LogAfterGreeting() == expected);
    EXPECT_EQ(log->UpdateCount(), 0);
    log->Clear();  // the view takes the store whole again
    QApplication::processEvents();
}
