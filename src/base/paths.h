// Paths as texts, folder listings and the plain text files of the program.
// Files written by the older programs store paths with "\"; every routine here
// takes "\" and "/" alike as folder separators, and paths handed to the file
// system go through to_platform_path first.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_file.h"

namespace dravenhol {

bool is_path_separator(char c);

// A stored path in this platform's form: "\" becomes "/" where "/" is the
// separator. Windows keeps the text as it is.
std::string to_platform_path(std::string_view stored);

// "C:" of "C:\data\x.dat"; "" when the path does not start with a drive letter
// and its colon (a ":" further on is part of a name on this platform).
std::string get_drive_part(std::string_view path);

// The text before the last separator; "" when there is none.
std::string get_folder_part(std::string_view path);

// The text after the last separator; "" when there is none, so a bare file
// name gives "" (callers rely on that to tell a name from a path).
std::string get_file_name_part(std::string_view path);

// get_file_name_part of a stem, less one final "." (stems keep the dot that
// goes before the extension).
std::string stem_file_name(std::string_view stem);

// The last component, after dropping one final separator: the folder's own name
// for "C:\prog\dravenhol\", "C:" for "C:\", the whole text when there is no
// separator.
std::string get_last_path_component(std::string_view path);

// Field n (from 1) of the text split at `delimiter` (one character, e.g. "¦"
// or "\"), after leading blanks are dropped and the text is cut at its first
// NUL. "" when n < 1, when there are fewer than n fields or the text is empty.
std::string get_delimited_field(std::string_view text, int n, std::string_view delimiter);

// "*.tip" of "Tips (*.tip)": the text between the first "(" and the next ")".
// nullopt when either is missing; the caller warns.
std::optional<std::string> get_filter_pattern(std::string_view description);

// A path shortened to about `length` characters for a menu or a label, always
// with one leading blank. A path that fits is returned whole. Otherwise the
// root and first folder (or the root alone), "..." and the tail from a folder
// separator on. When even the file name is longer than `length`, `mode` says
// what stays: 0 the name's start and end around "...", 1 the name, n > 1 the
// last n - 1 folders and the name.
std::string shorten_path(std::string_view path, int length, int mode);

// File-name pattern match with "*" and "?", without regard to case, as the
// system's folder listing matches; "*.*" matches every name.
bool matches_file_pattern(std::string_view name, std::string_view pattern);

// The names of the files of `folder` that match `pattern`, in name order
// without regard to case; hidden files (names starting with ".") are left out
// and "" stands for the current folder. A folder that does not exist gives an
// empty list; nullopt says the folder exists but could not be listed.
std::optional<std::vector<std::string>> folder_file_names(std::string_view folder, std::string_view pattern);

// Lists the files of `folder` whose names match `pattern`. The folder text is
// put in this platform's form and given a final separator (the caller's text
// keeps both; an empty folder becomes "./"). When a file matches, `files` is
// replaced by one empty element followed by folder + name of each match, in
// name order, and true is returned; otherwise `files` is left as it was. Hidden
// files (names starting with ".") are not listed.
bool list_matching_files(std::string& folder, std::string_view pattern,
                         std::vector<std::string>& files);

// The description kept in a data file's comment lines: elements 1 to the last
// (element 0 is not a comment line), every ";" removed, joined directly.
std::string join_comment_lines(const std::vector<std::string>& lines);

// Every line of a text file that contains ";", ";" kept, joined directly; ""
// when the file cannot be read.
std::string read_comment_lines(const std::filesystem::path& path);

// A result table as a text file: a line of 75 "+", the description in lines of
// 75 characters, a line of 75 "+", an empty line, the text and a line break.
// A description that is empty or a whole number of lines long ends in an empty
// line. Lines end in CR LF.
std::string text_file_contents(std::string_view description, std::string_view text);

// Writes text_file_contents atomically, in UTF-8 without a byte-order mark.
FileResult save_text_file(const std::filesystem::path& path, std::string_view description,
                          std::string_view text);

// The folder part of a path ("\" taken as "/") without a final separator; a
// folder path ending in a separator gives that folder; a path in the root
// gives the root "/"; a bare name or an empty text gives current_folder.
std::string get_directory_of_path(std::string_view path, std::string_view current_folder);
// The same with the process's current folder.
std::string get_directory_of_path(std::string_view path);

}  // namespace dravenhol
