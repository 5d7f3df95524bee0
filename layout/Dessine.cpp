// The drawing window's form description and paint handler.
#include "layout/Dessine.h"
#include "app/Carbone.h"

TFormDessin* FormDessin = nullptr;

TFormDessin::TFormDessin(TComponent* owner) : TForm(owner)
{
    SetCaption("Dessin de la molécule");
    SetDesignBounds(675, 407, 302, 236);
    SetColor(clBtnFace);
    OnPaint = Handler(this, &TFormDessin::FormPaint);
    OnClose = Handler(this, &TFormDessin::FormClose);
}

void TFormDessin::FormPaint(TObject*)
{
    CarboneForm->DrawMolecule();
}

void TFormDessin::FormClose(TObject*)
{
    if (CarboneForm->CBAfficheDessin->Checked())
        CarboneForm->CBAfficheDessin->SetChecked(false);
}
