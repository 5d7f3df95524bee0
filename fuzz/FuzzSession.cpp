// Fuzz target: a whole session on the real main window, headless. The bytes
// decode into user actions; after each one the invariants of the molecule
// state and of the window must hold. One pair of windows serves every input:
// it is brought back to its start state after each, and that state must
// equal the one the windows had when freshly built.
#include "app/Carbone.h"
#include "fuzz/SessionState.h"
#include "platform/system/Background.h"
#include "layout/FormDessin.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return position_ >= size_; }
    std::uint8_t Next() { return Empty() ? 0 : data_[position_++]; }
    std::string Text(std::size_t length)
    {
        std::string text;
        while (length-- > 0 && !Empty())
            text += static_cast<char>(Next());
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

const char* const kNumbers[] = {"0",  "1",          "2",           "11",         "-1",  "05",        "2147483647",
                                "-2147483648", "2147483648", "2000000000", "$FF", "0x10", " 3", "3 ", "abc", ""};

// Appends a number without a string of its own.
void AppendNumber(std::string& text, int number)
{
    std::array<char, 16> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    text.append(digits.data(), static_cast<std::size_t>(written.ptr - digits.data()));
}

void AppendBond(std::string& text, int first, char separator, int second)
{
    AppendNumber(text, first);
    text += separator;
    AppendNumber(text, second);
    text += '\n';
}

// The generated bond texts: a chain, a ring, a doubled chain (each bond a
// second time after a comma) or a star, of 1 to 2041 bonds. Each kind but
// the ring is written once at its longest, and a shorter one is the start of
// it; a ring is a chain closed back on carbon 1. Writing every text afresh
// took a twentieth of the target's time.
class Skeletons {
public:
    Skeletons()
    {
        for (const std::size_t kind : {kChain, kDoubled, kStar}) {
            std::string& text = texts_[kind];
            text.reserve(static_cast<std::size_t>(kMostBonds) * (kind == kDoubled ? 20 : 10));
            ends_[kind].push_back(0);
            for (int i = 1; i <= kMostBonds; ++i) {
                const int first = kind == kStar ? 1 : i;
                AppendBond(text, first, ' ', i + 1);
                if (kind == kDoubled)
                    AppendBond(text, first, ',', i + 1);
                ends_[kind].push_back(text.size());
            }
        }
    }

    // The text of the skeleton the next two bytes pick.
    const std::string& Text(Bytes& bytes)
    {
        const std::size_t kind = bytes.Next() % 4u;
        const int n = 1 + bytes.Next() * 8;
        const std::size_t written = kind == kRing ? kChain : kind;
        const int taken = kind == kRing ? n - 1 : n;
        text_.assign(texts_[written], 0, ends_[written][static_cast<std::size_t>(taken)]);
        if (kind == kRing)
            AppendBond(text_, n, ' ', 1);
        return text_;
    }

private:
    static constexpr std::size_t kChain = 0;
    static constexpr std::size_t kRing = 1;
    static constexpr std::size_t kDoubled = 2;
    static constexpr std::size_t kStar = 3;
    static constexpr int kMostBonds = 1 + 255 * 8;

    std::array<std::string, 4> texts_;
    std::array<std::vector<std::size_t>, 4> ends_;  // where the text of so many bonds ends
    std::string text_;
};

std::string Count(Bytes& bytes)
{
    const std::uint8_t pick = bytes.Next();
    if (pick < 200)
        return std::to_string(pick % 40);
    return kNumbers[pick % std::size(kNumbers)];
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool KnownBox(const MessageBoxRecord& box)
{
    if (box.Flags != MB_ICONERROR && box.Flags != (MB_OK | MB_ICONERROR))
        return false;
    if (box.Caption == "Data input error")
        return box.Text == "Verifiez vos données";
    if (box.Caption == "Name Error")
        return !box.Text.empty();
    if (box.Caption == "Data Error")
        return box.Text == "Nombre de liaisons incorrecte" || box.Text == "Données non chargées ";
    if (box.Caption != Application->Title)
        return false;
    return (StartsWith(box.Text, "'") && EndsWith(box.Text, "' n'est pas une valeur entière correcte.")) ||
           (StartsWith(box.Text, "Indice de liste hors limites (") && EndsWith(box.Text, ")")) ||
           box.Text == "Mémoire insuffisante.";
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

MessageBoxRecorder* g_boxes = nullptr;
Skeletons* g_skeletons = nullptr;
// The description of the windows as built and its fingerprint, to compare
// every reset with.
const std::vector<std::string>* g_startState = nullptr;
std::uint64_t g_startFingerprint = 0;

// Aborts, naming the first line that differs, unless the windows are back
// in their start state. Only a fingerprint that differs is worth the lines.
void CheckStartState(TCarboneForm& form)
{
    if (SessionFingerprint(form) == g_startFingerprint)
        return;
    const std::vector<std::string> now = DescribeSession(form);
    const std::vector<std::string>& start = *g_startState;
    std::size_t i = 0;
    while (i < now.size() && i < start.size() && now[i] == start[i])
        ++i;
    std::fprintf(stderr, "not reset at line %zu:\n  start: %s\n  now:   %s\n", i,
                 i < start.size() ? start[i].c_str() : "(end)", i < now.size() ? now[i].c_str() : "(end)");
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // A screen at half scale: the windows keep their sizes and places in
    // logical pixels but paint a quarter of the device pixels, and Qt's
    // raster engine keeps fills under 96 device rows on the painting thread
    // instead of splitting them across its thread pool and waiting for every
    // part, which took half the time of a repaint. The layer's rounding of
    // places and sizes to device pixels is fuzzed along the way. A scale in
    // the environment is kept.
    setenv("QT_SCALE_FACTOR", "0.5", 0);
    // The application lives until the process ends: destroying Qt's
    // application object from an exit handler is not safe.
    new TApplication;
    Application->Initialize(*argc, *argv, true);
    Application->Title = "verzaneur";
    // Records are refused beyond this, so no input can make the target
    // build a layout of billions of carbons.
    SetMemoryLimit(std::size_t{256} << 20);
    g_boxes = new MessageBoxRecorder;
    g_skeletons = new Skeletons;
    Application->CreateForm(CarboneForm);
    Application->CreateForm(FormDessin);
    Application->ShowMainForm();
    Application->ProcessMessages();
    g_startState = new std::vector<std::string>(DescribeSession(*CarboneForm));
    g_startFingerprint = SessionFingerprint(*CarboneForm);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TCarboneForm& form = *CarboneForm;
    g_boxes->Clear();

    Bytes bytes(data, size);
    for (int step = 0; step < 64 && !bytes.Empty(); ++step) {
        const std::size_t boxesBefore = g_boxes->Boxes().size();
        const int action = bytes.Next() % 12;
        bool loaded = false;
        bool searched = false;
        bool built = false;
        switch (action) {
        case 0: {
            TEdit* edits[] = {form.EditNc, form.EditNl, form.EditSNc, form.EditSNl, form.Editrc};
            const std::uint8_t pick = bytes.Next();
            if (pick >= 250)  // a name to read, of the input's own bytes
                form.EditName->SetText(bytes.Text(bytes.Next() % 32));
            else
                edits[pick % 5]->SetText(Count(bytes));
            break;
        }
        case 1: {
            TMemo* memos[] = {form.MemoDataIn, form.MemoSelectedData, form.MemoOut};
            TMemo* memo = memos[bytes.Next() % 3];
            memo->Lines()->SetText(bytes.Text(bytes.Next()));
            break;
        }
        case 2:
            form.MemoDataIn->Lines()->SetText(g_skeletons->Text(bytes));
            break;
        case 3: {
            TTabSheet* pages[] = {form.TabSheetManualinput, form.TabSheetSelectedinput, form.TabSheetNom};
            form.PageControl->SetActivePage(pages[bytes.Next() % 3]);
            break;
        }
        case 4:
            (bytes.Next() % 2 ? form.RD15 : form.RD11)->Click();
            break;
        case 5:
            form.ButtonLoadData->Click();
            loaded = true;
            break;
        case 6:
            (bytes.Next() % 4 ? form.ButtonLoadSelectedData : form.ButtonLoadName)->Click();
            loaded = true;
            break;
        case 7:
            form.ButtonCalcule->Click();
            searched = true;
            break;
        case 8:
            built = !form.CBAfficheDessin->Checked();
            form.CBAfficheDessin->Click();
            break;
        case 9:
            FormDessin->PaintClientImage();
            break;
        case 10:
            form.MemoDataIn->Lines()->Append(bytes.Text(bytes.Next() % 16));
            break;
        default:
            Application->ProcessMessages();
            break;
        }

        const bool quiet = g_boxes->Boxes().size() == boxesBefore;
        for (std::size_t i = boxesBefore; i < g_boxes->Boxes().size(); ++i)
            Check(KnownBox(g_boxes->Boxes()[i]));
        if (loaded && quiet)
            Check(form.Bonds && form.Bonds->Count() == form.Nl && form.Nl >= 1);
        if (searched && quiet)
            Check(form.Path && form.Path->Count() == 0 && form.Depth == -1 && form.Extended == 0);
        if (built && quiet)
            Check(form.Atoms && form.Atoms->Count() == form.Nc + 1 && form.TreeView->Items()->Count() >= 1);
        Check(form.TreeView->Visible() == form.CBAfficheDessin->Checked());
        Check(form.Splitter1->Visible() == form.CBAfficheDessin->Checked());
        Check(!FormDessin->Showing() || form.CBAfficheDessin->Checked());
        // What the drawing shows was indexed from the lists as they are now.
        if (form.CBAfficheDessin->Checked() && form.Atoms) {
            const TList<Bond>& bonds = form.LoadedBonds();
            Check(form.DrawnBonds &&
                  form.DrawnBonds->Serves(bonds, *form.Atoms, std::min<long long>(form.Nl, bonds.Count())));
        }
        Check(form.Extended == 0);
        if (form.PageControl->ActivePage() == form.TabSheetNom) {
            // The page names the last skeleton loaded, or says there is none.
            WaitForBackgroundWork();
            const std::string first = form.MemoNom->Lines()->Strings(0);
            Check(form.NameShown == form.NamedSkeleton && !form.SkeletonInBonds);
            Check(form.NamedSkeleton ? StartsWith(first, "Nom : ") || first == "Pas de nom."
                                     : StartsWith(first, "Aucun squelette chargé"));
        }
    }

    ResetToStart(form);
    CheckStartState(form);
    return 0;
}
