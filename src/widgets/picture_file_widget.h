// Saving a picture (a diagram, a window's image) as a file.
#pragma once

#include <string_view>

#include <QImage>

#include "base/file_dialog_request.h"

namespace dravenhol {

// Saves the image under the path as a bitmap (BMP), or as PNG when the path
// ends in ".png" (letter case aside); the file is replaced in one step. A
// failure is reported (message 102, the reason, the path) and gives false.
bool save_picture_file(std::string_view path, const QImage& image, const FileCheckEnv& env);

}  // namespace dravenhol
