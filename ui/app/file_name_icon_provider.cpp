// SPDX-License-Identifier: MIT
#include "file_name_icon_provider.h"

namespace chrovant::app {

QIcon FileNameIconProvider::icon(const QFileInfo &info) const
{
    if (info.isDir())
        return icon(info.isRoot() ? Drive : Folder);
    const QMimeType type = typeByName(info);
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), icon(File)));
}

// Qt opens only regular files to name their type; its own name for a folder
// has no Japanese translation.
QString FileNameIconProvider::type(const QFileInfo &info) const
{
    if (info.isDir())
        return QStringLiteral("フォルダー");
    return info.isFile() ? typeByName(info).comment() : QFileIconProvider::type(info);
}

QMimeType FileNameIconProvider::typeByName(const QFileInfo &info) const
{
    return m_types.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

} // namespace chrovant::app
