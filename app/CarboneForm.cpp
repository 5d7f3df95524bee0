// The main window's form description, construction and destruction.
#include "app/Carbone.h"
#include "app/Examples.h"

TCarboneForm* CarboneForm = nullptr;

namespace {

TLabeledEdit* MakeLabeledEdit(TWinControl* parent, int left, int top, const char* label, TLabelPosition position,
                              int tabOrder)
{
    auto* edit = new TLabeledEdit(parent);
    edit->SetBounds(left, top, 41, 21);
    edit->SetLabelCaption(label);
    edit->SetLabelPosition(position);
    edit->SetTabOrder(tabOrder);
    return edit;
}

TButton* MakeButton(TWinControl* parent, int left, int top, int width, int height, const char* caption,
                    int tabOrder)
{
    auto* button = new TButton(parent);
    button->SetBounds(left, top, width, height);
    button->SetCaption(caption);
    button->SetTabOrder(tabOrder);
    return button;
}

}  // namespace

TCarboneForm::TCarboneForm(TComponent* owner) : TForm(owner)
{
    CreateControls();
    LineText.clear();
}

TCarboneForm::~TCarboneForm()
{
    Bonds.reset();
    Path.reset();
    Branches.reset();
    Atoms.reset();
    LineText.clear();
    DestroyComponents();
}

void TCarboneForm::CreateControls()
{
    SetCaption("Verzane de chaîne carbonnée");
    SetDesignBounds(308, 120, 625, 424);
    SetColor(clBtnFace);
    OnShow = Handler(this, &TCarboneForm::FormShow);
    // Molecules come in by Ctrl+O, by a file dropped anywhere on the window,
    // and through the bond memo's context menu.
    AddShortcut("Ctrl+O", Handler(this, &TCarboneForm::OpenMoleculeClick));
    OnDropFiles = [this](TObject* sender, const std::vector<std::string>& files) { FormDropFiles(sender, files); };

    Splitter1 = new TSplitter(this);
    Splitter1->SetVisible(false);
    Splitter1->SetBounds(452, 0, 4, 164);
    Splitter1->SetBeveled(true);
    Splitter1->SetAlign(TAlign::alRight);
    Splitter1->SetAccessibleName("Séparateur de l'arbre");

    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetBounds(0, 375, 617, 22);
    StatusBar1->SetAutoHint(true);
    StatusBar1->SetSimplePanel(false);
    StatusBar1->AddPanel("", 380);
    StatusBar1->AddPanel("Maubrecq - 08/2004", 50);
    StatusBar1->SetAlign(TAlign::alBottom);
    StatusBar1->SetAccessibleName("Barre d'état");

    MemoOut = new TMemo(this);
    MemoOut->SetBounds(0, 164, 617, 211);
    MemoOut->SetScrollBars(TScrollStyle::ssVertical);
    MemoOut->SetTabOrder(2);
    MemoOut->SetAlign(TAlign::alBottom);
    MemoOut->SetAccessibleName("Journal");

    ButtonCalcule = MakeButton(this, 8, 64, 73, 33, "Calcule", 3);
    ButtonCalcule->SetHint("Lance le calcul des différentes verzane");
    TFont arabic = Font();
    arabic.Charset = ARABIC_CHARSET;
    ButtonCalcule->SetFont(arabic);
    ButtonCalcule->OnClick = Handler(this, &TCarboneForm::ButtonCalculeClick);

    PageControl = new TPageControl(this);
    PageControl->SetBounds(88, 0, 361, 161);
    // A larger window gives its room to the pages, the log keeping its
    // height; the tree, when shown, keeps the right-hand side.
    PageControl->SetAnchors(akLeft | akTop | akRight | akBottom);
    PageControl->SetTabOrder(4);
    PageControl->SetAccessibleName("Pages de saisie");

    TabSheetManualinput = new TTabSheet(PageControl);
    TabSheetManualinput->SetCaption("Manual input");
    EditNc = MakeLabeledEdit(TabSheetManualinput, 104, 0, "Nombre de carbones", TLabelPosition::lpLeft, 0);
    EditNc->SetText(kExample11.carbons);
    EditNl = MakeLabeledEdit(TabSheetManualinput, 104, 24, "Nombre de liaisons", TLabelPosition::lpLeft, 1);
    EditNl->SetText(kExample11.bonds);
    ButtonLoadData = MakeButton(TabSheetManualinput, 8, 80, 75, 25, "Load Data", 2);
    ButtonLoadData->OnClick = Handler(this, &TCarboneForm::ButtonLoadDataClick);
    MemoDataIn = new TMemo(TabSheetManualinput);
    MemoDataIn->SetBounds(152, 0, 201, 121);
    MemoDataIn->SetScrollBars(TScrollStyle::ssVertical);
    MemoDataIn->SetTabOrder(3);
    // The manual page starts with the 11-carbon example, typed in.
    for (const char* line : kExample11.lines)
        MemoDataIn->Lines()->Append(line);
    MemoDataIn->SetAlign(TAlign::alRight);
    MemoDataIn->SetAccessibleName("Liaisons saisies");
    MemoDataInOpenMolecule =
        MemoDataIn->AddContextMenuItem("Ouvrir une molécule…\tCtrl+O", Handler(this, &TCarboneForm::OpenMoleculeClick));
    MemoDataInPasteMolecule =
        MemoDataIn->AddContextMenuItem("Coller un SMILES ou un bloc MOL", Handler(this, &TCarboneForm::PasteMoleculeClick));

    TabSheetSelectedinput = new TTabSheet(PageControl);
    TabSheetSelectedinput->SetCaption("Selected Input");
    EditSNc = MakeLabeledEdit(TabSheetSelectedinput, 104, 0, "Nombre de carbones", TLabelPosition::lpLeft, 0);
    EditSNc->SetReadOnly(true);
    EditSNl = MakeLabeledEdit(TabSheetSelectedinput, 104, 24, "Nombre de liaisons", TLabelPosition::lpLeft, 1);
    EditSNl->SetReadOnly(true);
    ButtonLoadSelectedData = MakeButton(TabSheetSelectedinput, 8, 80, 75, 25, "Load Data", 2);
    ButtonLoadSelectedData->OnClick = Handler(this, &TCarboneForm::ButtonLoadSelectedDataClick);
    RDExemple = new TRadioGroup(TabSheetSelectedinput);
    RDExemple->SetBounds(152, 0, 81, 113);
    RDExemple->SetCaption("Exemples");
    RDExemple->SetTabOrder(3);
    RD11 = new TRadioButton(TabSheetSelectedinput);
    RD11->SetBounds(160, 24, 65, 17);
    RD11->SetCaption("11");
    RD11->SetChecked(true);
    RD11->SetTabOrder(4);
    RD11->OnClick = Handler(this, &TCarboneForm::RD11Click);
    RD15 = new TRadioButton(TabSheetSelectedinput);
    RD15->SetBounds(160, 40, 65, 17);
    RD15->SetCaption("15");
    RD15->SetTabOrder(5);
    RD15->OnClick = Handler(this, &TCarboneForm::RD15Click);
    // The two buttons only sit on the "Exemples" frame: a screen reader
    // learns from their description which choice they belong to.
    RD11->SetAccessibleDescription(RDExemple->Caption());
    RD15->SetAccessibleDescription(RDExemple->Caption());
    MemoSelectedData = new TMemo(TabSheetSelectedinput);
    MemoSelectedData->SetBounds(240, 0, 113, 117);
    MemoSelectedData->SetReadOnly(true);
    MemoSelectedData->SetScrollBars(TScrollStyle::ssVertical);
    MemoSelectedData->SetTabOrder(6);
    MemoSelectedData->SetAlign(TAlign::alRight);
    MemoSelectedData->SetAccessibleName("Liaisons de l'exemple");

    TabSheetNom = new TTabSheet(PageControl);
    TabSheetNom->SetCaption("Nom");
    // A name typed on the left is read into the bonds of the narrow memo,
    // which "Load Data" loads as the other pages load theirs.
    EditName = MakeLabeledEdit(TabSheetNom, 8, 16, "Nom à lire", TLabelPosition::lpAbove, 0);
    EditName->SetBounds(8, 16, 89, 21);
    EditName->OnReturn = Handler(this, &TCarboneForm::ButtonLoadNameClick);
    EditNNc = MakeLabeledEdit(TabSheetNom, 56, 44, "Carbones", TLabelPosition::lpLeft, 1);
    EditNNc->SetReadOnly(true);
    EditNNl = MakeLabeledEdit(TabSheetNom, 56, 68, "Liaisons", TLabelPosition::lpLeft, 2);
    EditNNl->SetReadOnly(true);
    ButtonLoadName = MakeButton(TabSheetNom, 8, 96, 75, 25, "Load Data", 3);
    ButtonLoadName->OnClick = Handler(this, &TCarboneForm::ButtonLoadNameClick);
    // The name takes what the page has beyond the bonds' narrow column,
    // which stays beside the edits: as wide as a long name can make it.
    MemoNom = new TMemo(TabSheetNom);
    MemoNom->SetBounds(168, 0, 189, 135);
    MemoNom->SetReadOnly(true);
    MemoNom->SetScrollBars(TScrollStyle::ssVertical);
    MemoNom->SetTabOrder(5);
    MemoNom->SetAlign(TAlign::alClient);
    MemoNom->SetAccessibleName("Nom de la molécule");
    MemoNameData = new TMemo(TabSheetNom);
    MemoNameData->SetBounds(107, 0, 61, 135);
    MemoNameData->SetReadOnly(true);
    MemoNameData->SetScrollBars(TScrollStyle::ssVertical);
    MemoNameData->SetTabOrder(4);
    MemoNameData->SetAlignMargins({.Left = 107});
    MemoNameData->SetAlign(TAlign::alLeft);
    MemoNameData->SetAccessibleName("Liaisons du nom");
    ForgetLoadedSkeleton();
    PageControl->SetActivePage(TabSheetManualinput);
    PageControl->OnChange = Handler(this, &TCarboneForm::PageControlChange);

    Editrc = MakeLabeledEdit(this, 8, 32, "Radical n°", TLabelPosition::lpAbove, 5);
    Editrc->SetText("5");

    CBAfficheDessin = new TCheckBox(this);
    CBAfficheDessin->SetBounds(8, 112, 73, 17);
    CBAfficheDessin->SetCaption("Dessine");
    CBAfficheDessin->SetTabOrder(6);
    CBAfficheDessin->OnClick = Handler(this, &TCarboneForm::CBAfficheDessinClick);

    TreeView = new TTreeView(this);
    TreeView->SetVisible(false);
    TreeView->SetBounds(456, 0, 161, 164);
    TreeView->SetIndent(19);
    TreeView->SetTabOrder(1);
    TreeView->SetAlign(TAlign::alRight);
    TreeView->SetAccessibleName("Arbre des carbones");

    UpdateTabChain();
}

void TCarboneForm::Report(const std::string& text)
{
    StatusBar1->SetPanelText(0, text);
    AnnounceToScreenReader(text);
}
