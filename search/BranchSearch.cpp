// "Calcule": the branch search from the radical.
#include "app/Carbone.h"

void TCarboneForm::ButtonCalculeClick(TObject*)
{
}
