// The platform of the running program: system clock, real dialogs, the
// desktop's open verb and Qt Multimedia for the alert. Printing is a seam of
// its own (src/print/printing.h).
#include "platform/platform.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QMessageBox>

namespace memora {

namespace {

// The system's local date and time, read again on every call.
class SystemClock : public Clock {
public:
    QDate today() const override { return QDate::currentDate(); }
    QTime now() const override { return QTime::currentTime(); }
};

class ExecutableDirectory : public ProgramDirectory {
public:
    // The running executable's folder as Qt reports it, so it follows the binary rather than the
    // working directory.
    QString path() const override { return QCoreApplication::applicationDirPath(); }
};

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Error: return QMessageBox::Critical;
    // Plain falls out of the switch and gets a box with no icon.
    case MessageKind::Plain: break;
    }
    return QMessageBox::NoIcon;
}

class MessageBoxes : public Messages {
public:
    void show(QWidget* parent, MessageKind kind, const QString& text) override
    {
        // Only a plain message has OK alone; the others add Cancel, whose result exec returns but
        // nothing reads.
        const auto buttons = kind == MessageKind::Plain ? QMessageBox::Ok : QMessageBox::Ok | QMessageBox::Cancel;
        QMessageBox box(iconOf(kind), QCoreApplication::applicationName(), text, buttons, parent);
        box.exec();
    }
    bool ask(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), text,
                        QMessageBox::Yes | QMessageBox::No, parent);
        // Any result of exec other than No counts as yes.
        return box.exec() != QMessageBox::No;
    }
    Answer askOrCancel(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
        // Yes is the default button, so Enter answers Yes; the default branch turns every result
        // other than Yes or No into Cancel.
        box.setDefaultButton(QMessageBox::Yes);
        switch (box.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        default: return Answer::Cancel;
        }
    }
};

class ExecRunner : public ModalRunner {
public:
    void run(QDialog& dialog) override { dialog.exec(); }
};

class DesktopServices : public DesktopOpener {
public:
    void open(const QUrl& url) override { QDesktopServices::openUrl(url); }
};

// Qt's own dialog rather than the desktop's, so it speaks Italian with the
// rest of the program; it opens where the last file was chosen.
class FileDialogChooser : public FileChooser {
public:
    QString openFile(QWidget* parent, const QString& title, const QString& filter) override
    {
        // The dialog opens in the home folder until a file has been chosen, then in the folder of
        // the last file chosen.
        QFileDialog dialog(parent, title, m_folder.isEmpty() ? QDir::homePath() : m_folder, filter);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // ExistingFile accepts only a file that is already there.
        dialog.setFileMode(QFileDialog::ExistingFile);
        // A cancel or an empty selection returns an empty string and leaves the remembered folder
        // as it was.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        QString chosen = dialog.selectedFiles().first();
        m_folder = QFileInfo(chosen).absolutePath();
        return chosen;
    }

private:
    QString m_folder;
};

class MediaPlayerSound : public AlertSound {
public:
    // The player sends its sound through m_output, which is declared before it, so the output is
    // built first and destroyed after the player.
    MediaPlayerSound() { m_player.setAudioOutput(&m_output); }
    bool load(const QString& path) override
    {
        // Stopping first means a new load never leaves the old sound playing, even when the new
        // file is missing.
        m_player.stop();
        if (!QFileInfo(path).isFile()) {
            // A missing file clears the source, so the sound loaded before is no longer loaded.
            m_player.setSource(QUrl());
            return false;
        }
        m_player.setSource(QUrl::fromLocalFile(path));
        return true;
    }
    void play() override
    {
        // Rewinding to 0 makes each play start from the beginning, even after one that was stopped
        // midway.
        m_player.setPosition(0);
        m_player.play();
    }
    void stop() override { m_player.stop(); }

private:
    QAudioOutput m_output;
    QMediaPlayer m_player;
};

}  // namespace

std::unique_ptr<Platform> makeSystemPlatform()
{
    // Every member of the returned platform is filled, so any of its services can be used once it
    // is installed.
    auto platform = std::make_unique<Platform>();
    platform->clock = std::make_unique<SystemClock>();
    platform->directory = std::make_unique<ExecutableDirectory>();
    platform->messages = std::make_unique<MessageBoxes>();
    platform->modal = std::make_unique<ExecRunner>();
    platform->desktop = std::make_unique<DesktopServices>();
    platform->files = std::make_unique<FileDialogChooser>();
    platform->sound = std::make_unique<MediaPlayerSound>();
    return platform;
}

}  // namespace memora
