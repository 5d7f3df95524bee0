// The memo's widget: the store's changes and the user's edits, undo, the
// clipboard, the selection, and the text's offsets for assistive technology.
#include "platform/private/MemoView.h"
#include "platform/private/MemoAccessible.h"
#include "platform/controls/StdCtrls.h"
#include "platform/private/AccessibleAnnouncer.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Forms.h"
#include "platform/memo/Utf8.h"
#include "platform/storage/LargeBlocks.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Splits typed or pasted text into lines at CR LF, lone CR or lone LF; a
// break at the end starts an empty last piece. The pieces lie in the text.
std::vector<std::string_view> Pieces(std::string_view text)
{
    std::vector<std::string_view> pieces;
    pieces.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') + 1));
    // Most text has no carriage return: its lines end at the line feeds.
    const bool returns = text.find('\r') != std::string_view::npos;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = returns ? text.find_first_of("\r\n", start) : text.find('\n', start);
        if (end == std::string_view::npos)
            break;
        pieces.push_back(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<std::string_view> Views(const std::vector<std::string>& lines)
{
    return std::vector<std::string_view>(lines.begin(), lines.end());
}

MemoView::Position FragmentEnd(MemoView::Position at, const std::vector<std::string_view>& pieces)
{
    if (pieces.size() == 1)
        return {at.line, at.byte + static_cast<int>(pieces[0].size())};
    return {at.line + static_cast<int>(pieces.size()) - 1, static_cast<int>(pieces.back().size())};
}

}  // namespace

// --- the store and edits ---

void MemoView::LinesReplaced(int first, int removed, bool endsWithBreak)
{
    const int oldLines = first + removed + (trailingLine_ ? 1 : 0);
    const int count = lines_->Count();
    trailingLine_ = endsWithBreak || count == 0 || lines_->Line(count - 1).empty();
    undo_.clear();
    redo_.clear();
    typing_ = false;
    offsets_.clear();
    preedit_.clear();
    ForgetShownRows();
    caret_ = anchor_ = endsWithBreak ? End() : Position{};
    scrollToCaretPending_ = true;
    // A splice that runs out of memory leaves the rows to be rebuilt by the
    // next update.
    rowsCurrent_ = false;
    rows_.Splice(first, oldLines - first, LineCount() - first);
    RowsChanged();
}

void MemoView::LinesReplacing(int first) { AnnounceLinesReplacing(this, first); }

void MemoView::ApplyLines(int first, int count, std::vector<std::string_view> lines)
{
    const int inserted = static_cast<int>(lines.size());
    bool trailing = trailingLine_;
    if (first + count == LineCount()) {
        // The last line shown changed: an empty one is the caret's line
        // below the store's lines, any other is a line of the store.
        trailing = lines.back().empty();
        if (trailing)
            lines.pop_back();
    }
    const int stored = std::min(first + count, lines_->Count()) - first;
    lines_->Replace(first, stored, lines);
    trailingLine_ = trailing;
    offsets_.clear();
    ForgetShownRows();
    rowsCurrent_ = false;
    rows_.Splice(first, count, inserted);
    RowsChanged();
}

MemoView::Position MemoView::Replace(Position from, Position to, std::vector<std::string_view> pieces)
{
    const Position end = FragmentEnd(from, pieces);
    // The first and last pieces take the rest of the lines they go into.
    std::string head(LineText(from.line).substr(0, static_cast<std::size_t>(from.byte)));
    head += pieces.front();
    std::string tail(pieces.size() > 1 ? pieces.back() : std::string_view());
    std::string& last = pieces.size() > 1 ? tail : head;
    last += LineText(to.line).substr(static_cast<std::size_t>(to.byte));
    pieces.front() = head;
    pieces.back() = last;
    ApplyLines(from.line, to.line - from.line + 1, std::move(pieces));
    return end;
}

std::vector<std::string> MemoView::Fragment(Position from, Position to) const
{
    const std::string_view first = LineText(from.line);
    if (from.line == to.line)
        return {std::string(first.substr(static_cast<std::size_t>(from.byte), static_cast<std::size_t>(to.byte - from.byte)))};
    std::vector<std::string> pieces{std::string(first.substr(static_cast<std::size_t>(from.byte)))};
    for (int line = from.line + 1; line < to.line; ++line)
        pieces.emplace_back(LineText(line));
    pieces.emplace_back(LineText(to.line).substr(0, static_cast<std::size_t>(to.byte)));
    return pieces;
}

void MemoView::ReplaceRange(Position from, Position to, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    ReplaceRange(from, to, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), text.size() == 1, &text);
}

void MemoView::ReplaceRange(Position from, Position to, std::string_view text, bool oneUnit, const QString* shown)
{
    if (readOnly_)
        return;
    if (to < from)
        std::swap(from, to);
    std::vector<std::string_view> pieces = Pieces(text);
    WaitCursor busy(static_cast<long long>(pieces.size()) >= TMemo::kBusyPointerLines ||
                    static_cast<long long>(text.size()) >= TMemo::kBusyPointerBytes);
    const bool typed = oneUnit && pieces.size() == 1;
    Edit edit{from, Fragment(from, to), {}};
    const bool told = AccessibilityListens();
    const QString removedText = told ? TextBetween(from, to) : QString();
    const long long offset = told ? OffsetOf(from) : 0;
    const Position end = Replace(from, to, std::move(pieces));
    edit.insertedEnd = end;
    try {
        redo_.clear();
        Edit* last = undo_.empty() ? nullptr : &undo_.back();
        if (typed && typing_ && last && last->insertedEnd == from && edit.removed == std::vector<std::string>{""})
            last->insertedEnd = edit.insertedEnd;
        else
            undo_.push_back(std::move(edit));
    } catch (...) {
        undo_.clear();
        throw;
    }
    typing_ = typed;
    caret_ = anchor_ = end;
    preferredX_ = -1;
    if (told) {
        const QString inserted = shown ? *shown : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        QAccessibleTextUpdateEvent changed(this, static_cast<int>(offset), removedText, inserted);
        Announce(changed);
    }
    CaretChanged();
}

void MemoView::Insert(const QString& text) { ReplaceRange(std::min(anchor_, caret_), std::max(anchor_, caret_), text); }

void MemoView::DeleteOne(bool forward)
{
    if (anchor_ == caret_) {
        const Position other = forward ? Next(caret_) : Previous(caret_);
        if (other == caret_)
            return;
        anchor_ = other;
    }
    Insert(QString());
}

void MemoView::Undo(bool redo)
{
    std::vector<Edit>& from = redo ? redo_ : undo_;
    std::vector<Edit>& to = redo ? undo_ : redo_;
    if (from.empty() || readOnly_)
        return;
    Edit edit = std::move(from.back());
    from.pop_back();
    std::vector<std::string> current = Fragment(edit.at, edit.insertedEnd);
    // Told as a typed edit is: what it takes back, then what it puts back.
    const bool told = AccessibilityListens();
    const QString removedText = told ? TextBetween(edit.at, edit.insertedEnd) : QString();
    const Position end = Replace(edit.at, edit.insertedEnd, Views(edit.removed));
    if (told) {
        QAccessibleTextUpdateEvent changed(this, static_cast<int>(OffsetOf(edit.at)), removedText, TextBetween(edit.at, end));
        Announce(changed);
    }
    to.push_back(Edit{edit.at, std::move(current), end});
    typing_ = false;
    caret_ = anchor_ = end;
    preferredX_ = -1;
    CaretChanged();
}

QString MemoView::TextBetween(Position from, Position to) const
{
    if (to < from)
        std::swap(from, to);
    QString text;
    bool first = true;
    for (const std::string& piece : Fragment(from, to)) {
        if (!first)
            text += QLatin1Char('\n');
        first = false;
        text += QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size()));
    }
    return text;
}

std::string_view MemoView::PieceBetween(Position from, Position to, int line) const
{
    const std::string_view whole = LineText(line);
    const std::size_t begin = line == from.line ? static_cast<std::size_t>(from.byte) : 0;
    const std::size_t end = line == to.line ? static_cast<std::size_t>(to.byte) : whole.size();
    return whole.substr(begin, end - begin);
}

std::size_t MemoView::BytesBetween(Position from, Position to) const
{
    if (to < from)
        std::swap(from, to);
    std::size_t size = static_cast<std::size_t>(to.line - from.line);
    for (int line = from.line; line <= to.line; ++line)
        size += PieceBetween(from, to, line).size();
    return size;
}

bool MemoView::Utf8Between(Position from, Position to, std::string& text) const
{
    if (to < from)
        std::swap(from, to);
    text.clear();
    ReserveLargeText(text, BytesBetween(from, to));
    for (int line = from.line; line <= to.line; ++line) {
        const std::string_view bytes = PieceBetween(from, to, line);
        // TextBetween converts line by line.
        if (!RoundTripsThroughUtf16(bytes))
            return false;
        if (line > from.line)
            text += '\n';
        text += bytes;
    }
    return true;
}

void MemoView::Copy()
{
    if (anchor_ == caret_)
        return;
    // Fewer lines than that are few enough to count their bytes first.
    const bool many = std::abs(caret_.line - anchor_.line) + 1 >= TMemo::kBusyPointerLines;
    WaitCursor busy(many || static_cast<long long>(BytesBetween(anchor_, caret_)) >= TMemo::kBusyPointerBytes);
    std::string text;
    if (Utf8Between(anchor_, caret_, text))
        SetClipboardText(std::move(text));
    else
        QGuiApplication::clipboard()->setText(TextBetween(anchor_, caret_));
}

void MemoView::Paste()
{
    const std::string text = ClipboardText();
    if (!text.empty())
        ReplaceRange(std::min(anchor_, caret_), std::max(anchor_, caret_), text,
                     text.size() <= 4 && Utf16Length(text, 0, text.size()) == 1, nullptr);
}

void MemoView::Select(Position anchor, Position caret)
{
    anchor_ = anchor;
    caret_ = caret;
    typing_ = false;
    preferredX_ = -1;
    CaretChanged();
}

// --- offsets for the accessible text ---

long long MemoView::OffsetOf(Position position) const
{
    const int count = LineCount();
    if (offsets_.size() != static_cast<std::size_t>(count) + 1) {
        offsets_.assign(static_cast<std::size_t>(count) + 1, 0);
        for (int line = 0; line < count; ++line) {
            const std::string_view text = LineText(line);
            offsets_[static_cast<std::size_t>(line) + 1] =
                offsets_[static_cast<std::size_t>(line)] + Utf16Length(text, 0, text.size()) + 1;
        }
    }
    return offsets_[static_cast<std::size_t>(position.line)] +
           Utf16Length(LineText(position.line), 0, static_cast<std::size_t>(position.byte));
}

MemoView::Position MemoView::PositionAt(long long offset) const
{
    OffsetOf(Position{});
    offset = std::clamp<long long>(offset, 0, offsets_.back() - 1);
    const auto found = std::upper_bound(offsets_.begin(), offsets_.end(), offset);
    const int line = static_cast<int>(found - offsets_.begin()) - 1;
    const std::string_view text = LineText(line);
    long long units = offset - offsets_[static_cast<std::size_t>(line)];
    std::size_t i = 0;
    while (i < text.size() && units > 0) {
        const std::size_t before = i;
        DecodeUtf8(text, i);
        units -= Utf16Length(text, before, i);
    }
    return {line, static_cast<int>(i)};
}
