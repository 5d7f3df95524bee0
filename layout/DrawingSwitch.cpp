// The drawing switch "Dessine".
#include "app/Carbone.h"

void TCarboneForm::CBAfficheDessinClick(TObject*)
{
}
