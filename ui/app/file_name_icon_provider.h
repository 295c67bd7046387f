// SPDX-License-Identifier: MIT
// Icons and type names for the save dialog's list of files, from the files'
// names alone.
#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>

namespace chrovant::app {

// Qt's own provider reads the start of a file to tell its type, on the GUI
// thread: a file whose read does not return (/proc/kmsg, a file on a hung
// network mount) would stop the whole program, readout included. This one
// tells types by the name's extension and opens no file.
class FileNameIconProvider final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    [[nodiscard]] QIcon icon(const QFileInfo &info) const override;
    [[nodiscard]] QString type(const QFileInfo &info) const override;

private:
    [[nodiscard]] QMimeType typeByName(const QFileInfo &info) const;

    QMimeDatabase m_types;
};

} // namespace chrovant::app
