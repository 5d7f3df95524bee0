// DrawMolecule: the bonds of the last layout, painted on the drawing window.
#include "app/Carbone.h"
#include "layout/Dessine.h"

void TCarboneForm::DrawMolecule()
{
    if (!Atoms)
        return;
}
