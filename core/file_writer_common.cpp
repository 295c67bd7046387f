#include "file_writer.h"

namespace chrovant {

std::string cannotCreateMessage(const std::string &path)
{
    return "ファイル " + path + " を作成できません";
}

} // namespace chrovant
