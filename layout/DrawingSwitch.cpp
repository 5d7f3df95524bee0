// The drawing switch "Dessine": the layout built and the drawing window shown, or both put away.
#include "app/Carbone.h"
#include "layout/FormDessin.h"

#include <algorithm>

void TCarboneForm::CBAfficheDessinClick(TObject*)
{
    if (!CBAfficheDessin->Checked()) {
        TreeView->SetVisible(false);
        Splitter1->SetVisible(false);
        FormDessin->Hide();
        return;
    }
    if (Nc == 0) {
        Application->MessageBox("Données non chargées ", "Data Error", MB_ICONERROR);
        CBAfficheDessin->SetChecked(false);  // runs this handler again, unchecked
        return;
    }
    WaitCursor busy(std::max<long long>(LoadedBonds().Count(), Nc) >= kBusyPointerBonds);
    DrawnBonds.reset();  // it reads the records about to go
    Atoms.reset();  // the list releases its records
    Atoms = std::make_unique<TList<Atom>>();
    TreeView->SetVisible(true);
    Splitter1->SetVisible(true);
    // A build that fails leaves the records it made: they are what the
    // drawing shows, as those of a whole build would be.
    try {
        BuildLayout();
    } catch (...) {
        IndexDrawing();
        FormDessin->LayoutBuilt(false);
        throw;
    }
    IndexDrawing();
    FormDessin->LayoutBuilt(true);
    FormDessin->Invalidate();
    ShowDrawingWindow();
}

// The drawing window opens beside the main window, or where the user last
// left it, and stays where the user puts it while it is open. It never takes
// the keyboard focus from the main window.
void TCarboneForm::ShowDrawingWindow()
{
    if (!FormDessin->Showing())
        FormDessin->ShowBeside(*this);
}
