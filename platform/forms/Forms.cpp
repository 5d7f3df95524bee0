// Forms: top-level windows, their frames, places and sizes, and their paint.
#include "platform/forms/Forms.h"
#include "platform/private/QtBridge.h"
#include "platform/private/ScreenReaderNotice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QMoveEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QUrl>
#include <QWidget>
#include <algorithm>

namespace {

// The frame the window system put around a top-level window when it was last
// seen shown: a hidden window has none to measure. A window never shown yet
// wears the frame last seen on one that was neither maximised nor full
// screen, as all of the program's windows wear the same.
const char* const kFrameProperty = "verzaneur.frame";
QMargins g_normalFrame;

QMargins FrameMargins(QWidget* window)
{
    if (window->isVisible()) {
        const QRect frame = window->frameGeometry();
        const QRect client = window->geometry();
        const QMargins seen(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                            frame.bottom() - client.bottom());
        if (!seen.isNull()) {
            window->setProperty(kFrameProperty, QVariant::fromValue(seen));
            if (!(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                g_normalFrame = seen;
        }
    }
    const QVariant own = window->property(kFrameProperty);
    return own.isValid() ? own.value<QMargins>() : g_normalFrame;
}

class FormWidget : public QWidget {
public:
    TForm* form = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        form->PaintOn(painter);
    }
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        if (!event->spontaneous())
            form->FireShow();
    }
    // The window system moves a window when it puts its frame around it:
    // the frame is measured then, before the user can maximise the window.
    void moveEvent(QMoveEvent* event) override
    {
        QWidget::moveEvent(event);
        FrameMargins(this);
    }
    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        if (!event->spontaneous())
            form->FireHide();
    }
    void closeEvent(QCloseEvent* event) override
    {
        QWidget::closeEvent(event);
        if (Application && Application->MainForm == form)
            Application->Terminate();
        else
            form->FireClose();
    }
    // Every Tab and Shift+Tab of the window's controls ends here.
    bool focusNextPrevChild(bool next) override { return form->SelectNext(next); }
    // A window that takes the keyboard itself, having no control that does,
    // gets it each time it becomes active: Qt gives it only when no other
    // window held the focus just before.
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && isActiveWindow() && focusPolicy() != Qt::NoFocus &&
            !focusWidget())
            setFocus(Qt::ActiveWindowFocusReason);
    }
};

// The local files a drag carries, in its order.
std::vector<std::string> LocalFiles(const QMimeData* data)
{
    std::vector<std::string> files;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files.push_back(FromQString(url.toLocalFile()));
    return files;
}

// Qt hands a drag to the widget under it that takes drops, else to its
// nearest parent that does: the form's window for most controls, while an
// edit takes text drops itself. So files are caught here, ahead of any widget
// of a form that wants them, and everything else is left to the widgets.
class FileDropFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) || !watched->isWidgetType())
            return false;
        auto* window = dynamic_cast<FormWidget*>(static_cast<QWidget*>(watched)->window());
        if (!window || !window->form->OnDropFiles)
            return false;
        auto* drop = static_cast<QDropEvent*>(event);
        std::vector<std::string> files = LocalFiles(drop->mimeData());
        if (files.empty())
            return false;
        drop->acceptProposedAction();
        if (type == QEvent::Drop)
            QMetaObject::invokeMethod(
                window,
                [window, files = std::move(files)] {
                    const TDropFilesEvent handler = window->form->OnDropFiles;
                    if (handler)
                        DispatchEvent([&](TObject* sender) { handler(sender, files); }, window->form);
                },
                Qt::QueuedConnection);
        return true;
    }
};

// One filter for the application's life, made with its first form.
void WatchFileDrops()
{
    static QPointer<FileDropFilter> filter;
    if (!filter && QApplication::instance()) {
        filter = new FileDropFilter(QApplication::instance());
        QApplication::instance()->installEventFilter(filter);
    }
}

// Assistive technology sees each form as a window, a frame named by its
// caption; Qt would present a plain widget as a nameless filler.
QAccessibleInterface* FormAccessible(const QString&, QObject* object)
{
    if (auto* widget = dynamic_cast<FormWidget*>(object))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

}  // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner, nullptr, new FormWidget)
{
    static const bool accessible = (QAccessible::installFactory(FormAccessible), true);
    (void)accessible;
    static_cast<FormWidget*>(Widget())->form = this;
    // The window is where drops land on its controls; it refuses all but
    // files, and those while OnDropFiles is set.
    Widget()->setAcceptDrops(true);
    WatchFileDrops();
    Widget()->setFont(ToQFont(Font()));
    SetColor(clBtnFace);
}

TForm::~TForm()
{
    DestroyComponents();
    if (Application && Application->MainForm == this)
        Application->MainForm = nullptr;
}

void TForm::SetCaption(const std::string& caption)
{
    Widget()->setWindowTitle(ToQString(caption));
}

std::string TForm::Caption() const
{
    return FromQString(Widget()->windowTitle());
}

namespace {

TRect ToTRect(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Qt makes a window in its screen's device pixels, rounding the place and
// size it is given, and takes the rounded ones back as the window's own once
// the window system has them. On a screen scaled below 1 a length between two
// device pixels then moves or grows by a pixel some time after the first show,
// and the window comes back from hiding other than it was. So a window's
// place and size are rounded as the screen will round them before they are
// applied: the window shows as it was asked to, and again after a hide.
// Above a scale of 1 every length survives the round trip unchanged.
int ShowableLength(int length, qreal ratio)
{
    return qRound(qRound(length * ratio) * (1 / ratio));
}

// Places are rounded from the screen's top-left corner, which Qt keeps at
// the same point in both kinds of pixels.
QPoint ShowablePlace(const QWidget* window, QPoint place)
{
    const qreal ratio = window->devicePixelRatioF();
    const QPoint origin = window->screen() ? window->screen()->geometry().topLeft() : QPoint();
    const QPoint offset = place - origin;
    return origin + QPoint(ShowableLength(offset.x(), ratio), ShowableLength(offset.y(), ratio));
}

}  // namespace

void TForm::SetDesignBounds(int left, int top, int width, int height)
{
    Widget()->move(ShowablePlace(Widget(), QPoint(left, top)));
    SetClientSize(width - 8, height - 27);
}

// The client area is placed, not the frame: a window system puts a hidden
// window's frame back at a place of its own choosing (often offset by its
// caption's height) when the position is given for the frame.
void TForm::SetPosition(int left, int top)
{
    const QMargins margins = FrameMargins(Widget());
    const QPoint place = ShowablePlace(Widget(), QPoint(left + margins.left(), top + margins.top()));
    Widget()->setGeometry(QRect(place, Widget()->size()));
}

TRect TForm::BoundsRect() const
{
    return ToTRect(Widget()->geometry().marginsAdded(FrameMargins(Widget())));
}

TRect WorkAreaAt(const TRect& rect)
{
    const QPoint centre((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
    QScreen* nearest = QGuiApplication::primaryScreen();
    long long nearestDistance = -1;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        const long long dx = std::max({area.left() - centre.x(), 0, centre.x() - area.right()});
        const long long dy = std::max({area.top() - centre.y(), 0, centre.y() - area.bottom()});
        const long long distance = dx * dx + dy * dy;
        if (nearestDistance < 0 || distance < nearestDistance) {
            nearest = screen;
            nearestDistance = distance;
        }
    }
    return nearest ? ToTRect(nearest->availableGeometry()) : TRect{};
}

void TForm::SetClientSize(int width, int height)
{
    const qreal ratio = Widget()->devicePixelRatioF();
    Widget()->resize(ShowableLength(width, ratio), ShowableLength(height, ratio));
}

void TForm::SetColor(TColor color)
{
    color_ = color;
    QPalette palette = Widget()->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    Widget()->setPalette(palette);
    Widget()->setAutoFillBackground(true);
}

void TForm::Invalidate()
{
    Widget()->update();
}

void TForm::ShowNoActivate()
{
    Widget()->setAttribute(Qt::WA_ShowWithoutActivating);
    SetVisible(true);
}

bool TForm::Showing() const
{
    return Widget()->isVisible();
}

void TForm::AnnounceToScreenReader(const std::string& text)
{
    SpeakNotice(NoticeOwner(Widget()), ToQString(text));
}

void TForm::PaintOn(QPainter& painter)
{
    painter.fillRect(Widget()->rect(), ToQColor(color_));
    canvas_.Font = Font();
    canvas_.BrushColor = color_;
    canvas_.BeginPaint(&painter);
    DispatchEvent(OnPaint, this);
    canvas_.EndPaint();
}

void TForm::FireShow()
{
    UpdateTabChain();
    DispatchEvent(OnShow, this);
}

void TForm::FireHide()
{
    DispatchEvent(OnHide, this);
}

void TForm::FireClose()
{
    DispatchEvent(OnClose, this);
}

void TForm::AddShortcut(const std::string& keys, TNotifyEvent onPress)
{
    const QKeySequence sequence(ToQString(keys), QKeySequence::PortableText);
    if (sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown)
        throw Exception("Raccourci clavier inconnu (" + keys + ")");
    auto* shortcut = new QShortcut(sequence, Widget());
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, shortcut,
                     [this, onPress = std::move(onPress)] { DispatchEvent(onPress, this); });
}

namespace {
long long waitCursorsShown = 0;
}

WaitCursor::WaitCursor(bool show) : set_(show && QApplication::instance() != nullptr)
{
    if (set_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++waitCursorsShown;
    }
}

long long WaitCursor::TimesShown()
{
    return waitCursorsShown;
}

WaitCursor::~WaitCursor()
{
    if (set_ && QApplication::instance())
        QApplication::restoreOverrideCursor();
}
