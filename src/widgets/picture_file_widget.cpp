/*
 * Encodes an image in memory and then writes the bytes to the path in one atomic step. Any failure
 * is passed to the shared file reports.
 */
#include "widgets/picture_file_widget.h"

#include <QBuffer>
#include <QByteArray>

#include "base/file_reports.h"
#include "base/paths.h"
#include "base/text_file.h"
#include "base/text_helpers.h"

namespace dravenhol {

bool save_picture_file(std::string_view path, const QImage& image, const FileCheckEnv& env) {
  // Only the extension picks the format, with case ignored: "plan.PNG" is saved as PNG, while
  // "plan.jpg" is still saved as BMP.
  const char* format = lower_case_text(path).ends_with(".png") ? "PNG" : "BMP";
  // Encoded in memory first, so that the file is written whole or not at all.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  FileResult result;
  if (buffer.open(QIODevice::WriteOnly) && image.save(&buffer, format)) {
    result = write_file_atomic(to_platform_path(path),
                               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } else {
    // A failed encoding is reported as a failed write to the path.
    result.problem = FileProblem{std::string(path), file_reason::write_failed, {}, {}};
  }
  report_picture_file_failure(result, path, env);
  return result.ok;
}

}  // namespace dravenhol
