// What assistive technology reads from the two windows: roles, names,
// descriptions and the labels of the edits.
#include "WindowFixture.h"

#include <QAccessible>
#include <QWidget>

namespace {

QAccessibleInterface* AccessibleOf(TControl* control)
{
    return QAccessible::queryAccessibleInterface(control->Widget());
}

std::string TextOf(QAccessibleInterface* accessible, QAccessible::Text text)
{
    return accessible->text(text).toStdString();
}

}  // namespace

TEST_F(WindowTest, EveryControlHasTheRoleNameAndDescriptionAUserHears)
{
    const std::string hint = "Lance le calcul des différentes verzane";
    const struct {
        const char* name;
        TControl* control;
        QAccessible::Role role;
        std::string accessibleName;
        std::string description;
    } rows[] = {
        {"main-window", form, QAccessible::Window, "Verzane de chaîne carbonnée", ""},
        {"drawing-window", FormDessin, QAccessible::Window, "Dessin de la molécule", ""},
        {"EditNc", form->EditNc, QAccessible::EditableText, "Nombre de carbones", ""},
        {"EditNl", form->EditNl, QAccessible::EditableText, "Nombre de liaisons", ""},
        {"EditSNc", form->EditSNc, QAccessible::EditableText, "Nombre de carbones", ""},
        {"EditSNl", form->EditSNl, QAccessible::EditableText, "Nombre de liaisons", ""},
        {"Editrc", form->Editrc, QAccessible::EditableText, "Radical n°", ""},
        {"MemoOut", form->MemoOut, QAccessible::EditableText, "Journal", ""},
        {"MemoDataIn", form->MemoDataIn, QAccessible::EditableText, "Liaisons saisies", ""},
        {"MemoSelectedData", form->MemoSelectedData, QAccessible::EditableText, "Liaisons de l'exemple", ""},
        {"ButtonCalcule", form->ButtonCalcule, QAccessible::Button, "Calcule", hint},
        {"ButtonLoadData", form->ButtonLoadData, QAccessible::Button, "Load Data", ""},
        {"ButtonLoadSelectedData", form->ButtonLoadSelectedData, QAccessible::Button, "Load Data", ""},
        {"RDExemple", form->RDExemple, QAccessible::Grouping, "Exemples", ""},
        {"RD11", form->RD11, QAccessible::RadioButton, "11", "Exemples"},
        {"RD15", form->RD15, QAccessible::RadioButton, "15", "Exemples"},
        {"CBAfficheDessin", form->CBAfficheDessin, QAccessible::CheckBox, "Dessine", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QAccessibleInterface* accessible = AccessibleOf(row.control);
        EXPECT_NE(accessible, nullptr);
        if (!accessible)
            continue;
        EXPECT_EQ(accessible->role(), row.role);
        EXPECT_EQ(TextOf(accessible, QAccessible::Name), row.accessibleName);
        EXPECT_EQ(TextOf(accessible, QAccessible::Description), row.description);
    }
}

TEST_F(WindowTest, EachLabelledEditIsLabelledByItsLabel)
{
    for (TLabeledEdit* edit : {form->EditNc, form->EditNl, form->EditSNc, form->EditSNl, form->Editrc}) {
        SCOPED_TRACE(edit->LabelCaption());
        const auto labels = AccessibleOf(edit)->relations(QAccessible::Label);
        EXPECT_EQ(labels.size(), 1);
        if (labels.size() != 1)
            continue;
        EXPECT_EQ(TextOf(labels.front().first, QAccessible::Name), edit->LabelCaption());
        EXPECT_EQ(labels.front().first->role(), QAccessible::StaticText);
    }
}

TEST(ControlDescription, AnOwnDescriptionComesBeforeTheHintAndTheHintComesBack)
{
    TForm window(nullptr);
    auto* button = new TButton(&window);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button->Widget());
    button->SetHint("what it does");
    EXPECT_EQ(TextOf(accessible, QAccessible::Description), "what it does");
    button->SetAccessibleDescription("its own words");
    button->SetHint("what it does now");
    EXPECT_EQ(TextOf(accessible, QAccessible::Description), "its own words");
    button->SetAccessibleDescription("");
    EXPECT_EQ(TextOf(accessible, QAccessible::Description), "what it does now");
}
