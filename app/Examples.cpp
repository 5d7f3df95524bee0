// FormShow and the example handlers of the "Selected Input" page.
#include "app/Carbone.h"
#include "app/Examples.h"

namespace {

constexpr const char* kLines11[] = {"1 2", "2 3", "3 4", "4 5, 4 8", "5 6", "6 7, 6 9", "8 10", "10 11"};
constexpr const char* kLines15[] = {"1 2",   "2 3", "3 4, 3 8", "4 5",           "5 6, 5 11", "6 7",
                                    "8 9",   "9 10", "11 12",   "12 13, 12 14", "14 15"};

void ApplyExample(TCarboneForm& form, const ExampleMolecule& example)
{
    form.MemoSelectedData->Lines()->Clear();
    for (const char* line : example.lines)
        form.MemoSelectedData->Lines()->Append(line);
    form.EditSNc->SetText(example.carbons);
    form.EditSNl->SetText(example.bonds);
    form.Editrc->SetText(example.radical);
}

}  // namespace

const ExampleMolecule kExample11{kLines11, "11", "10", "1"};
const ExampleMolecule kExample15{kLines15, "15", "14", "11"};

void TCarboneForm::FormShow(TObject* sender)
{
    MemoOut->Lines()->Clear();
    MemoOut->Lines()->Append("Bienvenue dans le Verzaneur :-)\n");
    RD11Click(sender);
}

void TCarboneForm::RD11Click(TObject*)
{
    if (RD11->Checked())
        ApplyExample(*this, kExample11);
}

void TCarboneForm::RD15Click(TObject*)
{
    if (RD15->Checked())
        ApplyExample(*this, kExample15);
}
