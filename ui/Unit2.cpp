// SPDX-License-Identifier: MIT
#include "Unit2.h"

#include "access/screen_reader_view.h"
#include "app/guarded.h"
#include "app/save_dialog_look.h"
#include "ui_TForm2.h"
#include "window/description_properties.h"
#include "window/outer_geometry.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

TForm2 *Form2 = nullptr;

namespace {

const QString kCsvType = QStringLiteral("テキストファイル(CSV)");
const QString kTxtType = QStringLiteral("テキストファイル(TXT)");

} // namespace

TForm2::TForm2(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TForm2>())
{
    ui->setupUi(this);
    chrovant::window::applyDescriptionProperties(this);
    chrovant::window::keepDescriptionSize(this);
    chrovant::access::describeWindow(this);
    connect(ui->Button1, &QPushButton::clicked, this, chrovant::app::guarded(this, &TForm2::Button1Click));
    connect(ui->Button2, &QPushButton::clicked, this, chrovant::app::guarded(this, &TForm2::Button2Click));
}

// The dialog goes before the icon provider it uses.
TForm2::~TForm2()
{
    delete SaveDialog1;
}

// Made at the first save, as it costs start-up time and memory, and kept
// from then on, so a save starts from the last name and type.
QFileDialog *TForm2::saveDialog()
{
    if (SaveDialog1)
        return SaveDialog1;
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setWindowTitle(QStringLiteral("ラップタイムの保存"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setNameFilters({kCsvType + QStringLiteral(" (*.csv)"), kTxtType + QStringLiteral(" (*.txt)")});
    SaveDialog1->setOption(QFileDialog::HideNameFilterDetails);
    chrovant::app::lookAsThePlatformsSaveDialog(SaveDialog1, &m_iconProvider);
    chooseDefaultSuffix(kCsvType);
    connect(SaveDialog1, &QFileDialog::filterSelected, this, &TForm2::chooseDefaultSuffix);
    return SaveDialog1;
}

// The lap list is aligned to the top: it spans the client width, whatever
// the frame leaves of the window's fixed outer size.
void TForm2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ui->Memo1->resize(width(), ui->Memo1->height());
}

void TForm2::Button1Click()
{
    close();
}

void TForm2::Button2Click()
{
    emit saveRequested();
}

// A name typed without an extension takes the chosen type's. The dialog
// names the type with or without its pattern.
void TForm2::chooseDefaultSuffix(const QString &nameFilter)
{
    SaveDialog1->setDefaultSuffix(nameFilter.startsWith(kTxtType) ? QStringLiteral("txt") : QStringLiteral("csv"));
}

void TForm2::appendToLapList(const QString &text)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // A recorded lap is no edit of the user's, so Ctrl+Z must not take it
    // back: it goes in unrecorded. Turning undo off empties its history, so
    // undo stops at the lap, as it cannot step over it.
    QTextDocument *document = ui->Memo1->document();
    document->setUndoRedoEnabled(false);
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    end.insertText(lines);
    document->setUndoRedoEnabled(true);
}

// The document's last character, found without reading the rest: its
// paragraph separators and line separators are the list's line breaks.
bool TForm2::lapListEndsAtLineStart() const
{
    const QTextDocument *document = ui->Memo1->document();
    // The count includes the separator that closes the last paragraph.
    const int length = document->characterCount() - 1;
    if (length <= 0)
        return true;
    const QChar last = document->characterAt(length - 1);
    return last == QChar::ParagraphSeparator || last == QChar::LineSeparator;
}

// Clearing empties the undo history too, so Ctrl+Z brings no lap back.
void TForm2::clearLapList()
{
    ui->Memo1->clear();
}

// The document's raw text, as toPlainText() turns no-break spaces into
// blanks; its line and paragraph separators become CR LF.
QString TForm2::lapListText() const
{
    QString text = ui->Memo1->document()->toRawText();
    for (QChar &character : text) {
        if (character == QChar::ParagraphSeparator || character == QChar::LineSeparator)
            character = QLatin1Char('\n');
    }
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

std::optional<std::string> TForm2::runSaveDialog()
{
    QFileDialog *dialog = saveDialog();
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog->selectedFiles().constFirst();
    // The next save proposes this name in the same folder; Windows' dialog
    // takes the folder apart from the name.
    dialog->setDirectory(QFileInfo(path).absolutePath());
    dialog->selectFile(path);
    // As the platform writes it, as error messages name it.
    return QDir::toNativeSeparators(path).toStdString();
}
