// Message boxes and the exception display: the program's modal box, the
// dialog it shows in, and the recorder that takes its place in tests.
#include "platform/forms/Forms.h"
#include "platform/private/QtBridge.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <memory>

int ShowModalMessageBox(const MessageBoxRecord& box)
{
    const std::unique_ptr<QWidget> dialog = CreateMessageBoxWindow(box);
    static_cast<QMessageBox*>(dialog.get())->exec();
    return IDOK;
}

std::unique_ptr<QWidget> CreateMessageBoxWindow(const MessageBoxRecord& box)
{
    auto dialog = std::make_unique<QMessageBox>((box.Flags & MB_ICONERROR) ? QMessageBox::Critical : QMessageBox::NoIcon,
                                   ToQString(box.Caption), ToQString(box.Text), QMessageBox::Ok,
                                   QApplication::activeWindow());
    dialog->setWindowModality(Qt::ApplicationModal);
    // A message box sizes itself to its text alone, and a window manager then
    // elides a longer caption. A spacer as wide as the caption in a bold title
    // font, with room for the frame's icon and buttons, keeps it whole.
    QFont titleFont = dialog->font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int captionRoom = metrics.horizontalAdvance(dialog->windowTitle()) + kCaptionFrameReserve * metrics.height();
    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
        grid->addItem(new QSpacerItem(captionRoom, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    return dialog;
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, int flags)
{
    return sink_ ? sink_(MessageBoxRecord{text, caption, flags}) : IDOK;
}

void TApplication::ShowException(const Exception* e)
{
    std::string text = e->Message();
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    MessageBox(text, Title, MB_OK | MB_ICONERROR);
}

MessageBoxSink TApplication::SetMessageBoxSink(MessageBoxSink sink)
{
    MessageBoxSink previous = std::move(sink_);
    sink_ = std::move(sink);
    return previous;
}

MessageBoxRecorder::MessageBoxRecorder()
{
    previous_ = Application->SetMessageBoxSink([this](const MessageBoxRecord& box) {
        boxes_.push_back(box);
        return IDOK;
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    Application->SetMessageBoxSink(std::move(previous_));
}
