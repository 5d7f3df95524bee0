// "Calcule": the branch search from the radical.
#include "app/Carbone.h"
#include "app/Counted.h"
#include "search/BondIndex.h"

#include <algorithm>
#include <limits>

void TCarboneForm::ButtonCalculeClick(TObject*)
{
    WaitCursor busy(LoadedBonds().Count() >= kBusyPointerBonds);
    // The whole report reaches the log as one batch, even when it stops
    // with an exception part-way. The batch is committed here, never from
    // a destructor, since the commit can itself run out of memory.
    TStrings* log = Log();
    const TListIndex firstNewLine = MemoOut->Lines()->Count();
    log->BeginUpdate();
    try {
        log->Append("");
        Radical = StrToInt(Editrc->Text());
        switch (PageControl->TabIndex()) {
        case 0:
            log->Append("Nouvelle recherche à partir de " + Editrc->Text() + ", Manuel input");
            break;
        case 1:
            log->Append("Nouvelle recherche à partir de " + Editrc->Text() + ", Selected input");
            break;
        default:
            break;
        }
        if (!Branches)
            Branches = std::make_unique<TBranchList>();
        else
            Branches->Clear();
        log->Append("___Verzane :");
        StartSearch();
    } catch (...) {
        log->EndUpdate();
        throw;
    }
    log->EndUpdate();
    MemoOut->SpeakLinesFrom(firstNewLine, Counted(Branches->Count(), "branche trouvée", "branches trouvées"));
}

void TCarboneForm::StartSearch()
{
    const TList<Bond>& bonds = LoadedBonds();
    for (Counter = 0; Counter < Nl; ++Counter)
        bonds[Counter]->mark = 0;
    Depth = 0;
    if (!Path)
        Path = std::make_unique<TList<PathStep>>();
    else
        Path->Clear();
    ExtendPath(Radical);
}

// The walk visits a carbon, tries its bonds in list order, and descends
// along every bond not walked yet: forward when the carbon is the bond's
// first, backward when it is its second (the forward test comes first, so a
// bond from a carbon to itself is walked forward). A visit that walked no
// bond right after a step stores the path as a branch.
//
// Rather than one nested call per walked bond and a scan of all Nl bonds at
// every visit, the visits are frames on an explicit stack, and each visit
// reads only its own carbon's bonds, in list order, through an index built
// once per search, from where the carbon's last visit left off. The bonds a literal scan would skip at a visit are those
// that do not name the carbon and those already walked; so the same bonds
// are walked in the same order, and the marks, the branches and the lines
// come out the same.
void TCarboneForm::ExtendPath(std::int32_t carbon)
{
    // Every branch is kept and written, so a skeleton with many rings can
    // ask for more than the machine holds. Every stretch of stored steps, the
    // search compares what the steps so far and the next stretch take with
    // the memory there was when it began (what is left now plus what it took,
    // the least seen at any check), and stops with the out-of-memory error
    // when they would not fit, leaving the state of a search that has ended.
    constexpr long long kStepsBetweenChecks = 1 << 20;
    // About what a stored step takes: its number in the branch, its text in
    // the log, and its share of the line and of the branch's record.
    constexpr long double kBytesPerStoredStep = 32;
    long long storedSteps = 0;
    long long nextCheck = kStepsBetweenChecks;
    long double budget = std::numeric_limits<long double>::max();

    struct Visit {
        std::int32_t carbon;
        std::uint32_t id;
    };

    // A search that stops part-way, refused or out of memory at any step,
    // leaves the state of one that has ended: an empty path, Depth -1 and
    // Extended 0, with the branches stored so far and the bonds walked so
    // far marked.
    try {
        const TList<Bond>& bonds = LoadedBonds();
        BondIndex index(bonds, Nl);
        try {
            // The carbons of the open visits are the path's own: the start,
            // then where each step ends. Only the deepest is held apart; the
            // one under it comes back from the step that led away from it,
            // so a path of a million steps needs no second stack beside it.
            Visit visit{carbon, index.IdOf(carbon)};
            // How many first steps of the path the last stored branch
            // shares, and how many steps its line in LineText has, for
            // writing the next one.
            TListIndex shared = 0;
            TListIndex written = 0;
            while (true) {
                std::int32_t next;
                if (index.TakeNext(visit.id, next)) {
                    Extended = 1;
                    ++Depth;
                    // Forward or backward, the step leaves the visited carbon.
                    Path->AddNew(PathStep{visit.carbon, next});
                    visit = Visit{next, index.IdOf(next)};
                    index.Prefetch(visit.id);
                    continue;
                }

                if (Extended == 1) {
                    Extended = 0;
                    if (KeepBranches)
                        PrintBranch(*Branches->AddNew(*Path), shared, written);
                    else
                        PrintBranch(*Path, shared, written);
                    shared = written = Path->Count();
                    // Branches written out and not kept take no memory.
                    if (KeepBranches)
                        storedSteps += Path->Count();
                    if (storedSteps >= nextCheck) {
                        nextCheck = storedSteps + kStepsBetweenChecks;
                        const long double taken = storedSteps * kBytesPerStoredStep;
                        budget = std::min(budget, static_cast<long double>(AvailableMemoryBytes()) + taken);
                        if (taken + kStepsBetweenChecks * kBytesPerStoredStep > budget)
                            throw EOutOfMemory();
                    }
                }
                --Depth;
                if (Depth < 0)
                    break;
                visit.carbon = Path->Items(Path->Count() - 1)->from;
                visit.id = index.IdOf(visit.carbon);
                Path->DeleteLast();
                shared = std::min(shared, Path->Count());
            }
        } catch (...) {
            index.WriteMarks();
            throw;
        }
        index.WriteMarks();
    } catch (...) {
        Path->Clear();
        Depth = -1;
        Extended = 0;
        throw;
    }
}
