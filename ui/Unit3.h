// SPDX-License-Identifier: MIT
// The usage window, TForm3: four pages of how-to text.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TForm3;
}

class TForm3 final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm3)

public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

private:
    std::unique_ptr<Ui::TForm3> ui;
};

extern TForm3 *Form3;
