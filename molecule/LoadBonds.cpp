// "Load Data": the two load handlers, LoadBonds and the pair-line writer.
#include "app/Carbone.h"
#include "app/Counted.h"
#include "molecule/BondText.h"
#include "platform/memo/MemoLines.h"
#include "platform/storage/LargeBlocks.h"

#include <algorithm>
#include <charconv>

void TCarboneForm::ButtonLoadDataClick(TObject*)
{
    Nc = StrToInt(EditNc->Text());
    Nl = StrToInt(EditNl->Text());
    LoadBonds(MemoDataIn);
}

void TCarboneForm::ButtonLoadSelectedDataClick(TObject*)
{
    Nc = StrToInt(EditSNc->Text());
    Nl = StrToInt(EditSNl->Text());
    LoadBonds(MemoSelectedData);
}

const TList<Bond>& TCarboneForm::LoadedBonds() const
{
    static const TList<Bond> kNoBonds;
    return Bonds ? *Bonds : kNoBonds;
}

void TCarboneForm::LoadBonds(TMemo* memo)
{
    WaitCursor busy(std::max<long long>(memo->LineStore().Count(), Nl) >= kBusyPointerBonds);
    SaveSkeletonFromBonds();  // the page "Nom" names the last good one
    DrawnBonds.reset();  // it reads the list about to go
    Bonds.reset();  // the list releases its records
    Bonds = std::make_unique<TList<Bond>>();
    TList<Bond>& bonds = *Bonds;

    std::size_t tokens = 0;
    try {
        // The memo's text is its lines joined by line breaks: they are read
        // where they lie, whatever their length, with no copy of the text.
        auto add = [&bonds](std::int32_t first, std::int32_t second) { bonds.AddNew(Bond{first, second, 0}); };
        BondPairReader<decltype(add)> reader(add);
        const TMemoLines& lines = memo->LineStore();
        for (int i = 0; i < lines.Count(); ++i)
            reader.Read(lines.Line(i));
        tokens = reader.Tokens();
    } catch (...) {
        // The bonds read before the failure are the list now, and the
        // drawing's.
        DrawingFollowsBonds();
        throw;
    }
    // Before any box: the drawing window repaints while a box is up.
    DrawingFollowsBonds();
    if (tokens < 2) {
        Application->MessageBox("Verifiez vos données", "Data input error", MB_ICONERROR);
        return;
    }
    // A last carbon without a partner still counts as a bond begun.
    const long long pairCount = static_cast<long long>((tokens + 1) / 2);
    if (Nl != pairCount || bonds.Count() != pairCount) {
        Application->MessageBox("Nombre de liaisons incorrecte", "Data Error", MB_ICONERROR);
        return;
    }

    const TListIndex firstNewLine = MemoOut->Lines()->Count();
    Log()->Append("");
    Log()->Append("Affiche liaisons existantes de la molécule");
    PrintPairs(bonds);
    MemoOut->SpeakLinesFrom(firstNewLine, Counted(bonds.Count(), "liaison chargée", "liaisons chargées"));
    KeepLoadedSkeleton();
}

namespace {

// Gathers pair texts ("first-second  ") and hands them to the line a few
// kilobytes at a time: a line of a million pairs is then a few thousand
// appends, not one or three a pair. What is gathered reaches the line at
// Flush, which can run out of memory and so is called, not left to a
// destructor.
class PairWriter {
public:
    explicit PairWriter(std::string& line) : line_(line) {}
    PairWriter(const PairWriter&) = delete;
    PairWriter& operator=(const PairWriter&) = delete;

    void Add(std::int32_t first, std::int32_t second)
    {
        if (end_ > buffer_ + sizeof buffer_ - kMostPairBytes)
            Flush();
        end_ = std::to_chars(end_, end_ + 11, first).ptr;
        *end_++ = '-';
        end_ = std::to_chars(end_, end_ + 11, second).ptr;
        *end_++ = ' ';
        *end_++ = ' ';
    }
    void Flush()
    {
        line_.append(buffer_, end_);
        end_ = buffer_;
    }

private:
    static constexpr std::size_t kMostPairBytes = 11 + 1 + 11 + 2;  // two of "-2147483648"
    std::string& line_;
    char buffer_[4096];
    char* end_ = buffer_;
};

// The length of the line's text without its last count pairs. A pair's
// text holds no space but the two that end it, so the pairs are stepped
// over from the end: the work is that of the text dropped, which was once
// written.
std::size_t WithoutLastPairs(const std::string& line, TListIndex count)
{
    std::size_t end = line.size();
    for (; count > 0 && end >= 2; --count) {
        end -= 2;
        while (end > 0 && line[end - 1] != ' ')
            --end;
    }
    return end;
}

std::int32_t FirstOf(const Bond& bond) { return bond.first; }
std::int32_t SecondOf(const Bond& bond) { return bond.second; }
std::int32_t FirstOf(const PathStep& step) { return step.from; }
std::int32_t SecondOf(const PathStep& step) { return step.to; }

}  // namespace

template <class Pairs>
void TCarboneForm::WritePairLine(const Pairs& pairs, TListIndex kept, TListIndex written)
{
    LineText.resize(kept > 0 ? WithoutLastPairs(LineText, written - kept) : 0);
    // Room for the usual pair ("123456-123457  ") in one go, rather than
    // doubling and copying the line as it grows.
    ReserveLargeText(LineText, static_cast<std::size_t>(pairs.Count()) * 16);
    // The pairs are read in order, not looked up one index at a time.
    Counter = static_cast<std::int32_t>(kept);
    PairWriter writer(LineText);
    pairs.ForEachFrom(kept, [&](const auto& pair) {
        writer.Add(FirstOf(pair), SecondOf(pair));
        ++Counter;
    });
    writer.Flush();
    Log()->Append(LineText);
    // A long line's room is not kept for the short lines after it.
    if (LineText.capacity() > 4 * LineText.size() + 4096)
        LineText.shrink_to_fit();
}

void TCarboneForm::PrintPairs(const TList<Bond>& pairs) { WritePairLine(pairs); }
void TCarboneForm::PrintPairs(const TBranch& pairs) { WritePairLine(pairs); }

// The branches of a walk come in depth-first order, so a branch begins with
// the steps of the one before it down to where the walk turned back: their
// text is in LineText already, and only the new steps are written out.
void TCarboneForm::PrintBranch(const TBranch& branch, TListIndex kept, TListIndex written)
{
    WritePairLine(branch, kept, written);
}

void TCarboneForm::PrintBranch(const TList<PathStep>& path, TListIndex kept, TListIndex written)
{
    WritePairLine(path, kept, written);
}
