// The drawing switch "Dessine": the layout built and the drawing window shown, or both put away.
#include "app/Carbone.h"
#include "layout/FormDessin.h"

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
    DrawnBonds.reset();
    Atoms.reset();  // the list releases its records
    Atoms = std::make_unique<TList<Atom>>();
    TreeView->SetVisible(true);
    Splitter1->SetVisible(true);
    {
        // A paint while the layout is built (the tree view's fill lets the
        // window system in) would keep a half-built drawing.
        struct ForgetDrawing {
            TCarboneForm& form;
            ~ForgetDrawing() { form.DrawnBonds.reset(); }
        } forget{*this};
        BuildLayout();
    }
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
