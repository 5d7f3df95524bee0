// Pages, status bar and tree view on Qt widgets.
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/QtBridge.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>

TPageControl::TPageControl(TWinControl* parent) : TWinControl(parent, parent, new QTabWidget(parent->ClientWidget())) {}

int TPageControl::TabIndex() const { return static_cast<QTabWidget*>(Widget())->currentIndex(); }

void TPageControl::SetActivePage(TTabSheet* page)
{
    static_cast<QTabWidget*>(Widget())->setCurrentWidget(page->Widget());
}

TTabSheet* TPageControl::ActivePage() const
{
    const int index = TabIndex();
    return index < 0 ? nullptr : pages_.at(static_cast<std::size_t>(index));
}

TTabSheet::TTabSheet(TPageControl* pageControl)
    : TWinControl(pageControl, pageControl, new QWidget), pageControl_(pageControl)
{
    SetTabStop(false);
    Widget()->setFocusPolicy(Qt::NoFocus);
    static_cast<QTabWidget*>(pageControl->Widget())->addTab(Widget(), QString());
    pageControl->pages_.push_back(this);
}

TTabSheet::~TTabSheet()
{
    auto& pages = pageControl_->pages_;
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
}

void TTabSheet::SetCaption(const std::string& caption)
{
    auto* tabs = static_cast<QTabWidget*>(pageControl_->Widget());
    tabs->setTabText(tabs->indexOf(Widget()), ToQString(caption));
}

std::string TTabSheet::Caption() const
{
    auto* tabs = static_cast<QTabWidget*>(pageControl_->Widget());
    return FromQString(tabs->tabText(tabs->indexOf(Widget())));
}

int TTabSheet::PageIndex() const
{
    return static_cast<QTabWidget*>(pageControl_->Widget())->indexOf(Widget());
}

namespace {

class StatusBarWidget : public QWidget {
public:
    using QWidget::QWidget;
    TStatusBar* bar = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        for (int i = 0; i < bar->PanelCount(); ++i) {
            const QRect panel(bar->PanelLeft(i), 0, bar->PanelRight(i) - bar->PanelLeft(i), height());
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawLine(panel.left(), panel.top() + 2, panel.right() - 2, panel.top() + 2);
            painter.drawLine(panel.left(), panel.top() + 2, panel.left(), panel.bottom());
            painter.setPen(palette().color(QPalette::Light));
            painter.drawLine(panel.right() - 2, panel.top() + 2, panel.right() - 2, panel.bottom());
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(panel.adjusted(3, 3, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             ToQString(bar->Panels(i).Text));
        }
    }
};

}  // namespace

TStatusBar::TStatusBar(TWinControl* parent) : TControl(parent, parent, new StatusBarWidget(parent->ClientWidget()))
{
    static_cast<StatusBarWidget*>(Widget())->bar = this;
    Widget()->setFocusPolicy(Qt::NoFocus);
    SetTabStop(false);
}

TStatusBar::~TStatusBar()
{
    if (Application)
        Application->RemoveHintListener(this);
}

TStatusPanel& TStatusBar::AddPanel(const std::string& text, int width)
{
    panels_.push_back(TStatusPanel{text, width});
    Widget()->update();
    return panels_.back();
}

void TStatusBar::SetPanelText(int index, const std::string& text)
{
    panels_.at(static_cast<std::size_t>(index)).Text = text;
    Widget()->update();
}

int TStatusBar::PanelLeft(int index) const
{
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += panels_.at(static_cast<std::size_t>(i)).Width;
    return left;
}

int TStatusBar::PanelRight(int index) const
{
    if (index == PanelCount() - 1)
        return std::max(PanelLeft(index), Width());
    return PanelLeft(index) + panels_.at(static_cast<std::size_t>(index)).Width;
}

void TStatusBar::SetAutoHint(bool autoHint)
{
    autoHint_ = autoHint;
    Application->RemoveHintListener(this);
    if (autoHint_)
        Application->AddHintListener(this, [this](const std::string& hint) {
            if (simplePanel_ || panels_.empty())
                return;
            SetPanelText(0, hint);
        });
}

TTreeNode::TTreeNode(TTreeNodes* owner, TTreeNode* parent, QTreeWidgetItem* item)
    : owner_(owner), parent_(parent), item_(item)
{
}

std::string TTreeNode::Text() const { return FromQString(item_->text(0)); }

bool TTreeNode::Expanded() const { return item_->isExpanded(); }

void TTreeNode::Expand(bool recurse)
{
    // A node that is not in the view yet is opened when it gets there.
    if (!item_->treeWidget()) {
        owner_->pendingExpands_.emplace_back(this, recurse);
        return;
    }
    if (!recurse) {
        item_->setExpanded(true);
        return;
    }
    std::vector<QTreeWidgetItem*> pending{item_};
    while (!pending.empty()) {
        QTreeWidgetItem* item = pending.back();
        pending.pop_back();
        item->setExpanded(true);
        for (int i = 0; i < item->childCount(); ++i)
            pending.push_back(item->child(i));
    }
}

TTreeNodes::TTreeNodes(TTreeView* view) : view_(view) {}

TTreeNodes::~TTreeNodes() = default;

void TTreeNodes::Clear()
{
    auto* tree = static_cast<QTreeWidget*>(view_->Widget());
    tree->clear();
    for (std::size_t i = attachedTopLevel_; i < topLevel_.size(); ++i)
        delete topLevel_[i]->item_;  // never handed to the view
    topLevel_.clear();
    pendingExpands_.clear();
    nodes_.clear();
    attachedTopLevel_ = 0;
}

TTreeNode* TTreeNodes::Add(TTreeNode*, const std::string& text)
{
    auto* item = new QTreeWidgetItem(QStringList{ToQString(text)});
    nodes_.push_back(std::unique_ptr<TTreeNode>(new TTreeNode(this, nullptr, item)));
    topLevel_.push_back(nodes_.back().get());
    if (updateCount_ == 0)
        Attach();
    return nodes_.back().get();
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const std::string& text)
{
    if (!parent)
        return Add(nullptr, text);
    auto* item = new QTreeWidgetItem(parent->item_, QStringList{ToQString(text)});
    nodes_.push_back(std::unique_ptr<TTreeNode>(new TTreeNode(this, parent, item)));
    parent->children_.push_back(nodes_.back().get());
    return nodes_.back().get();
}

void TTreeNodes::Attach()
{
    auto* tree = static_cast<QTreeWidget*>(view_->Widget());
    for (; attachedTopLevel_ < topLevel_.size(); ++attachedTopLevel_)
        tree->addTopLevelItem(topLevel_[attachedTopLevel_]->item_);
    std::vector<std::pair<TTreeNode*, bool>> expands;
    expands.swap(pendingExpands_);
    for (auto [node, recurse] : expands)
        node->Expand(recurse);
}

void TTreeNodes::BeginUpdate()
{
    if (updateCount_++ == 0)
        view_->Widget()->setUpdatesEnabled(false);
}

void TTreeNodes::EndUpdate()
{
    if (updateCount_ > 0 && --updateCount_ == 0) {
        Attach();
        view_->Widget()->setUpdatesEnabled(true);
    }
}

TTreeView::TTreeView(TWinControl* parent)
    : TControl(parent, parent, new QTreeWidget(parent->ClientWidget())), items_(std::make_unique<TTreeNodes>(this))
{
    auto* tree = static_cast<QTreeWidget*>(Widget());
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setUniformRowHeights(true);
}

TTreeView::~TTreeView()
{
    items_->Clear();
}

void TTreeView::SetIndent(int pixels) { static_cast<QTreeWidget*>(Widget())->setIndentation(pixels); }
int TTreeView::Indent() const { return static_cast<QTreeWidget*>(Widget())->indentation(); }

void TTreeView::FullExpand()
{
    items_->Attach();
    static_cast<QTreeWidget*>(Widget())->expandAll();
}
