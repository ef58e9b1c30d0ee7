/*
 * These tests check that save_picture_file picks its format from the path and reports a save that
 * fails. Each test gets its own temporary folder and a 40 by 20 white picture with one red pixel
 * at (3, 4), so a file read back can be checked for both size and content. Messages go to a
 * recording notifier over tagged texts, so the tests compare message tags rather than translated
 * words.
 */
#include "widgets/picture_file_widget.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include <filesystem>
#include <random>
#include <string>

#include "gui_fixture.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

class PictureFileTest : public test::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    // The random number in the folder name keeps test runs from sharing or removing each other's
    // files.
    folder_ = fs::temp_directory_path() / ("dravenhol-picture-" + std::to_string(std::random_device()()));
    fs::create_directories(folder_);
    image_ = QImage(40, 20, QImage::Format_RGB32);
    image_.fill(Qt::white);
    image_.setPixel(3, 4, qRgb(255, 0, 0));
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps TearDown from throwing when the folder is already gone or
    // cannot be removed.
    fs::remove_all(folder_, ec);
    GuiFixture::TearDown();
  }
  FileCheckEnv env() { return FileCheckEnv{notifier_, texts_, "DH", true}; }
  std::string at(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
  QImage image_;
  test::RecordingNotifier notifier_;
  test::TaggedTexts texts_;
};

TEST_F(PictureFileTest, ABitmapUnlessThePathAsksForPng) {
  // The extension is matched without regard to case, since "diagram.PNG" gives png; a path with no
  // extension falls back to bmp.
  for (const auto& [name, format] : {std::pair{"diagram.bmp", "bmp"}, std::pair{"diagram.PNG", "png"},
                                     std::pair{"diagram", "bmp"}}) {
    ASSERT_TRUE(save_picture_file(at(name), image_, env())) << name;
    QImageReader reader(QString::fromStdString(at(name)));
    EXPECT_EQ(reader.format().toStdString(), format) << name;
    const QImage back = reader.read();
    EXPECT_EQ(back.size(), image_.size()) << name;
    EXPECT_EQ(back.pixel(3, 4), qRgb(255, 0, 0)) << name;
  }
  EXPECT_TRUE(notifier_.messages.empty());
}

TEST_F(PictureFileTest, AFailedSaveIsReportedAndLeavesNoFile) {
  const std::string path = at("missing/diagram.bmp");
  EXPECT_FALSE(save_picture_file(path, image_, env()));
  ASSERT_EQ(notifier_.messages.size(), 1u);
  const auto& box = notifier_.messages[0];
  EXPECT_EQ(box.title, "Dravenhol");
  // rfind with position 0 tests only for a prefix: the text must begin with these two tags.
  EXPECT_EQ(box.text.rfind("<msg102><msg913>", 0), 0u) << box.text;
  EXPECT_NE(box.text.find("\r<msg103>" + path), std::string::npos) << box.text;
  EXPECT_FALSE(fs::exists(folder_ / "missing"));

  notifier_.messages.clear();
  // A null QImage is refused with a different tag (914, where the missing folder gave 913), and no
  // file is written.
  EXPECT_FALSE(save_picture_file(at("empty.bmp"), QImage(), env()));
  ASSERT_EQ(notifier_.messages.size(), 1u);
  EXPECT_EQ(notifier_.messages[0].text, "<msg102><msg914>\r<msg103>" + at("empty.bmp"));
  EXPECT_FALSE(fs::exists(folder_ / "empty.bmp"));
}

}  // namespace
}  // namespace dravenhol
