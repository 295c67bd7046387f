// SPDX-License-Identifier: MIT
#include "file_list_details.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>

namespace chrovant::app {

namespace {

// The columns of Qt's file list.
enum Column { Name, Size, Type, Modified };

// Replaces only the display text of the Size and Modified columns; other columns and roles, and
// any source that is not a QFileSystemModel, pass through unchanged.
class JapaneseFileDetails final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != Size && index.column() != Modified))
            return QIdentityProxyModel::data(index, role);
        // The file model accepts only its own indexes, not the proxy's.
        const QModelIndex file = mapToSource(index);
        if (index.column() == Modified)
            return m_japanese.toString(files->lastModified(file), QLocale::ShortFormat);
        // A folder's size stays blank; a file of 1536 bytes shows as 1.50 KiB.
        return files->isDir(file) ? QString() : m_japanese.formattedDataSize(files->size(file));
    }

private:
    QLocale m_japanese{QLocale::Japanese, QLocale::Japan};
};

} // namespace

void showFileDetailsInJapanese(QFileDialog *dialog)
{
    // The dialog is the proxy's parent and deletes it.
    dialog->setProxyModel(new JapaneseFileDetails(dialog));
    // Found by the object name Qt gives its detail view; without one, the column widths are left
    // alone.
    auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!details)
        return;
    QHeaderView *header = details->header();
    // Otherwise the last column would take spare width meant for the name.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(Name, QHeaderView::Stretch);
    for (const int column : {Size, Type, Modified})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

} // namespace chrovant::app
