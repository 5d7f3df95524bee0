// Common controls, after the class library's ComCtrls unit: pages, the
// status bar and the tree view (drawn by the layer itself, in treeview/).
#pragma once

#include "platform/controls/Controls.h"
#include "platform/treeview/TreeView.h"

#include <string>
#include <vector>

class TTabSheet;

class TPageControl : public TWinControl {
public:
    explicit TPageControl(TWinControl* parent);
    ~TPageControl() override;
    // The index of the selected tab, -1 when there is none.
    int TabIndex() const;
    void SetActivePage(TTabSheet* page);
    TTabSheet* ActivePage() const;
    // Runs after the user or the program selects another page.
    TNotifyEvent OnChange;

private:
    friend class TTabSheet;
    std::vector<TTabSheet*> pages_;
};

class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TPageControl* pageControl);
    ~TTabSheet() override;
    void SetCaption(const std::string& caption);
    std::string Caption() const;

private:
    TPageControl* pageControl_;
};

struct TStatusPanel {
    std::string Text;
    int Width = 50;
};

// The last panel reaches the bar's right end whatever its width. With
// AutoHint on, the first panel shows the application's hint.
class TStatusBar : public TControl {
public:
    explicit TStatusBar(TWinControl* parent);
    ~TStatusBar() override;
    TStatusPanel& AddPanel(const std::string& text, int width);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    const TStatusPanel& Panels(int index) const { return panels_.at(static_cast<std::size_t>(index)); }
    void SetPanelText(int index, const std::string& text);
    // Left and right edges of a panel as painted.
    int PanelLeft(int index) const;
    int PanelRight(int index) const;
    void SetAutoHint(bool autoHint);
    bool AutoHint() const { return autoHint_; }
    void SetSimplePanel(bool simple) { simplePanel_ = simple; }

private:
    std::vector<TStatusPanel> panels_;
    bool autoHint_ = false;
    bool simplePanel_ = false;
};
