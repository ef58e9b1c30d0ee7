/*
 * Shows the program's file notices through env.notifier, with texts taken by number from
 * env.texts. Both save-failure reports go through report_save_failure, which shows nothing for a
 * successful result. Otherwise it joins a lead text, the problem's reason, a CR, message 103 and
 * the path into one exclamation box titled with the product's name. save_text_file_reported writes
 * first and reports afterwards, so its caller only gets the bool.
 */
#include "base/file_reports.h"

#include "base/language.h"
#include "base/notifier.h"
#include "base/paths.h"

namespace dravenhol {
namespace {

void show_product_box(const FileCheckEnv& env, std::string text, MessageIcon icon) {
  MessageRequest request;
  request.title = std::string(kProductName);
  request.text = std::move(text);
  request.icon = icon;
  env.notifier.message(request);
}

void report_save_failure(const FileResult& result, std::string lead, std::string_view path,
                         const FileCheckEnv& env) {
  // A successful result shows nothing, so callers can pass every result through without checking
  // it first.
  if (result.ok) return;
  show_product_box(env,
                   lead + file_reason_text(env.texts, result.problem) + "\r" + env.texts.message(103) +
                       std::string(path),
                   MessageIcon::Exclamation);
}

}  // namespace

void report_text_file_failure(const FileResult& result, std::string_view path, const FileCheckEnv& env) {
  report_save_failure(result, env.texts.message(931), path, env);
}

void report_picture_file_failure(const FileResult& result, std::string_view path, const FileCheckEnv& env) {
  report_save_failure(result, env.texts.message(102), path, env);
}

bool save_text_file_reported(std::string_view path, std::string_view description, std::string_view text,
                             const FileCheckEnv& env) {
  // The write goes to the platform form of the path, while any report shows the path as the caller
  // gave it.
  const FileResult result = save_text_file(to_platform_path(path), description, text);
  report_text_file_failure(result, path, env);
  return result.ok;
}

std::optional<std::string> filter_pattern_or_warn(std::string_view description, const FileCheckEnv& env) {
  std::optional<std::string> pattern = get_filter_pattern(description);
  if (!pattern) show_product_box(env, env.texts.message(104), MessageIcon::Exclamation);
  return pattern;
}

void show_no_data_file_notice(std::string_view title, const FileCheckEnv& env) {
  MessageRequest request;
  request.title = std::string(title);
  request.text = env.texts.message(148) + "\r\n" + env.texts.message(149);
  request.icon = MessageIcon::Information;
  env.notifier.message(request);
}

void report_file_not_taken(std::string_view path, std::string_view detail, const FileCheckEnv& env) {
  // The beep comes before the box, and only when env.beep_on is set; unlike the save reports, the
  // title is env.program_title.
  if (env.beep_on) env.notifier.beep();
  MessageRequest request;
  request.icon = MessageIcon::Exclamation;
  request.title = env.program_title;
  request.text = env.texts.message(185) + std::string(path) + "\n";
  if (!detail.empty()) request.text += std::string(detail) + "\n";
  request.text += env.texts.message(197);
  env.notifier.message(request);
}

}  // namespace dravenhol
