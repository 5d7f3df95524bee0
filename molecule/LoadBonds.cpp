// "Load Data": the two load handlers, LoadBonds and the pair-line writer.
#include "app/Carbone.h"
#include "molecule/BondText.h"
#include "platform/LargeBlocks.h"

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
    DrawnBonds.reset();
    Bonds.reset();  // the list releases its records
    Bonds = std::make_unique<TList<Bond>>();

    // The text is read where it lies, whatever its length.
    const std::string text = memo->Lines()->Text();
    BondTokenizer tokens(text);
    std::string_view token;

    if (!tokens.Next(token)) {
        Application->MessageBox("Verifiez vos données", "Data input error", MB_ICONERROR);
        return;
    }
    long long pairCount = 1;
    std::int32_t first = ReadCarbonNumber(token);
    if (!tokens.Next(token)) {
        Application->MessageBox("Verifiez vos données", "Data input error", MB_ICONERROR);
        return;
    }
    Bonds->AddNew(Bond{first, ReadCarbonNumber(token), 0});

    while (tokens.Next(token)) {
        ++pairCount;
        first = ReadCarbonNumber(token);
        if (!tokens.Next(token))
            break;
        Bonds->AddNew(Bond{first, ReadCarbonNumber(token), 0});
    }

    if (Nl != pairCount || Bonds->Count() != pairCount) {
        Application->MessageBox("Nombre de liaisons incorrecte", "Data Error", MB_ICONERROR);
        return;
    }

    MemoOut->Lines()->Append("");
    MemoOut->Lines()->Append("Affiche liaisons existantes de la molécule");
    PrintPairs(*Bonds);
    KeepLoadedSkeleton();
}

namespace {

void AppendNumber(std::string& text, std::int32_t value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
}

std::int32_t FirstOf(const Bond& bond) { return bond.first; }
std::int32_t SecondOf(const Bond& bond) { return bond.second; }
std::int32_t FirstOf(const PathStep& step) { return step.from; }
std::int32_t SecondOf(const PathStep& step) { return step.to; }

}  // namespace

template <class Pairs>
void TCarboneForm::WritePairLine(const Pairs& pairs, TListIndex kept, std::vector<std::size_t>* stepEnds)
{
    LineText.resize(kept > 0 ? (*stepEnds)[static_cast<std::size_t>(kept) - 1] : 0);
    // Room for the usual pair ("123456-123457  ") in one go, rather than
    // doubling and copying the line as it grows.
    ReserveLargeText(LineText, static_cast<std::size_t>(pairs.Count()) * 16);
    if (stepEnds)
        stepEnds->resize(static_cast<std::size_t>(pairs.Count()));
    for (Counter = static_cast<std::int32_t>(kept); Counter < pairs.Count(); ++Counter) {
        const auto pair = *pairs[Counter];
        AppendNumber(LineText, FirstOf(pair));
        LineText += '-';
        AppendNumber(LineText, SecondOf(pair));
        LineText += "  ";
        if (stepEnds)
            (*stepEnds)[static_cast<std::size_t>(Counter)] = LineText.size();
    }
    MemoOut->Lines()->Append(LineText);
    // A long line's room is not kept for the short lines after it.
    if (LineText.capacity() > 4 * LineText.size() + 4096)
        LineText.shrink_to_fit();
}

void TCarboneForm::PrintPairs(const TList<Bond>& pairs) { WritePairLine(pairs); }
void TCarboneForm::PrintPairs(const TBranch& pairs) { WritePairLine(pairs); }

// The branches of a walk come in depth-first order, so a branch begins with
// the steps of the one before it down to where the walk turned back: their
// text is in LineText already, and only the new steps are written out.
void TCarboneForm::PrintBranch(const TBranch& branch, TListIndex kept, std::vector<std::size_t>& stepEnds)
{
    WritePairLine(branch, kept, &stepEnds);
}
