// Bringing the session back to its start state, and describing it.
#include "fuzz/SessionState.h"

#include "app/Carbone.h"
#include "app/Examples.h"
#include "layout/Dessine.h"

#include <functional>

namespace {

// Most inputs leave a memo as it was, and setting a memo's text costs more
// than reading it.
void SetLines(TStrings& lines, std::span<const char* const> wanted)
{
    bool same = lines.Count() == static_cast<int>(wanted.size());
    for (int i = 0; same && i < lines.Count(); ++i)
        same = lines.Strings(i) == wanted[static_cast<std::size_t>(i)];
    if (same)
        return;
    lines.Clear();
    for (const char* line : wanted)
        lines.Append(line);
}

}  // namespace

void ResetToStart(TCarboneForm& form)
{
    // Unticking runs the switch, which hides the tree view, the splitter and
    // the drawing window as the user's untick does.
    form.CBAfficheDessin->SetChecked(false);
    form.TreeView->Items()->Clear();

    form.Bonds.reset();
    form.Path.reset();
    form.Branches.reset();
    form.Atoms.reset();
    form.Extended = 0;
    form.Counter = 0;
    form.Radical = 0;
    form.Depth = 0;
    form.Nc = 0;
    form.Nl = 0;
    form.LineText.clear();

    form.EditNc->SetText(kExample11.carbons);
    form.EditNl->SetText(kExample11.bonds);
    SetLines(*form.MemoDataIn->Lines(), kExample11.lines);
    form.RD11->SetChecked(true);
    form.PageControl->SetActivePage(form.TabSheetManualinput);
    // The greeting, the selected example and its radical, as the first show.
    form.FormShow(nullptr);
}

namespace {

// A hidden aligned control is placed again when it shows, and a page and
// what it holds are laid out when the page is first shown, so where they
// were left is not part of the state.
std::string Geometry(const TControl& control, bool placed)
{
    if (!placed || (!control.Visible() && control.Align() != TAlign::alNone))
        return control.Visible() ? " visible" : " hidden";
    return " at " + std::to_string(control.Left()) + "," + std::to_string(control.Top()) + " size " +
           std::to_string(control.Width()) + "x" + std::to_string(control.Height()) +
           (control.Visible() ? " visible" : " hidden");
}

void DescribeLines(std::vector<std::string>& out, const std::string& name, const TStrings& lines)
{
    out.push_back(name + " lines " + std::to_string(lines.Count()));
    for (int i = 0; i < lines.Count(); ++i)
        out.push_back(name + " [" + std::to_string(i) + "] " + lines.Strings(i));
}

// What a control shows beyond its geometry, by kind.
void DescribeControl(std::vector<std::string>& out, const std::string& name, TControl& control, bool placed)
{
    std::string line = name + Geometry(control, placed);
    if (auto* box = dynamic_cast<TCheckBox*>(&control))
        line += " check box '" + box->Caption() + "'" + (box->Checked() ? " checked" : "");
    else if (auto* radio = dynamic_cast<TRadioButton*>(&control))
        line += " radio '" + radio->Caption() + "'" + (radio->Checked() ? " checked" : "");
    else if (auto* button = dynamic_cast<TButtonControl*>(&control))
        line += " button '" + button->Caption() + "'";
    else if (auto* edit = dynamic_cast<TEdit*>(&control))
        line += " edit '" + edit->Text() + "'" + (edit->ReadOnly() ? " read-only" : "");
    else if (auto* pages = dynamic_cast<TPageControl*>(&control))
        line += " pages, active " + std::to_string(pages->TabIndex());
    else if (auto* sheet = dynamic_cast<TTabSheet*>(&control))
        line += " page '" + sheet->Caption() + "'";
    out.push_back(line);
    if (auto* memo = dynamic_cast<TMemo*>(&control))
        DescribeLines(out, name, *memo->Lines());
    if (auto* tree = dynamic_cast<TTreeView*>(&control)) {
        const TTreeNode* selected = tree->Selected();
        out.push_back(name + " selected " + (selected ? selected->Text() : "none") + ", rows " +
                      std::to_string(tree->Rows().size()));
        for (const TTreeNode* node : tree->Items()->PreOrder())
            out.push_back(name + " node " + std::to_string(node->Level()) + " " + node->Text() +
                          (node->Expanded() ? " open" : ""));
    }
}

// Every control below a parent, each named by its path of child indexes.
// Only the active page of a page control and what it holds have a place.
void DescribeChildren(std::vector<std::string>& out, TWinControl& parent)
{
    struct Pending {
        TWinControl* parent;
        std::string path;
        bool placed;
    };
    std::vector<Pending> pending{{&parent, "control", true}};
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        const auto* pages = dynamic_cast<const TPageControl*>(next.parent);
        for (int i = 0; i < next.parent->ControlCount(); ++i) {
            TControl* child = next.parent->Controls(i);
            const std::string path = next.path + "." + std::to_string(i);
            const bool placed = next.placed && (!pages || pages->ActivePage() == child);
            DescribeControl(out, path, *child, placed);
            if (auto* container = dynamic_cast<TWinControl*>(child))
                pending.push_back({container, path, placed});
        }
    }
}

template <class List>
std::string ListCount(const std::unique_ptr<List>& list)
{
    return list ? std::to_string(list->Count()) : "none";
}

}  // namespace

std::vector<std::string> DescribeSession(TCarboneForm& form)
{
    std::vector<std::string> out;
    out.push_back("main window '" + form.Caption() + "'" + Geometry(form, true) + (form.Showing() ? " showing" : ""));
    DescribeChildren(out, form);
    out.push_back("bonds " + ListCount(form.Bonds) + ", path " + ListCount(form.Path) + ", branches " +
                  ListCount(form.Branches) + ", atoms " + ListCount(form.Atoms));
    out.push_back("extended " + std::to_string(form.Extended) + ", counter " + std::to_string(form.Counter) +
                  ", radical " + std::to_string(form.Radical) + ", depth " + std::to_string(form.Depth) + ", nc " +
                  std::to_string(form.Nc) + ", nl " + std::to_string(form.Nl) + ", line '" + form.LineText + "'");
    // A hidden drawing window is placed beside the main window each time it
    // opens, so where it was left is not part of the state.
    TFormDessin& drawing = *FormDessin;
    std::string window = "drawing window '" + drawing.Caption() + "' size " + std::to_string(drawing.Width()) + "x" +
                         std::to_string(drawing.Height());
    if (drawing.Showing())
        window += " showing at " + std::to_string(drawing.Left()) + "," + std::to_string(drawing.Top());
    out.push_back(window);
    DescribeChildren(out, drawing);
    return out;
}
