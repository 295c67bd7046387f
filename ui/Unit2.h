// SPDX-License-Identifier: MIT
// The lap window, TForm2: the editable lap list and its save dialog.
#pragma once

#include "app/file_name_icon_provider.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QFileDialog;

namespace Ui {
class TForm2;
}

class TForm2 final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm2)

public:
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    void Button1Click();
    void Button2Click();

    // The lap list, lines separated by CR LF.
    void appendToLapList(const QString &text);
    [[nodiscard]] bool lapListEndsAtLineStart() const;
    void clearLapList();
    [[nodiscard]] QString lapListText() const;
    // The confirmed file's full path (UTF-8) as the platform writes it, or
    // nothing on cancel.
    [[nodiscard]] std::optional<std::string> runSaveDialog();

signals:
    // 保存: the laps are to be written to a file the user names.
    void saveRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QFileDialog *saveDialog();
    void chooseDefaultSuffix(const QString &nameFilter);

    std::unique_ptr<Ui::TForm2> ui;
    chrovant::app::FileNameIconProvider m_iconProvider;
    QFileDialog *SaveDialog1 = nullptr;
};

extern TForm2 *Form2;
