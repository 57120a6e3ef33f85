// The file's whole JSON object as loaded, kept beside a record so that a token write
// leaves the keys the record does not name in place, with their exact number text. Most
// runs write no token: the file's bytes are kept as they are and read into a tree only
// when a token write first needs it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {

class RawForm {
 public:
  RawForm();
  ~RawForm();
  RawForm(const RawForm& other);
  RawForm& operator=(const RawForm& other);
  RawForm(RawForm&&) noexcept;
  RawForm& operator=(RawForm&&) noexcept;

  // True while the raw form is the record's own JSON form (no file object kept).
  bool FollowsRecord() const;
  void FollowRecord();

  // Keeps the file's content when it is a JSON object; otherwise follows the record.
  void Keep(std::string_view file_bytes);

  // Sets a string member of the kept object (nothing while following the record).
  void SetString(std::string_view key, const std::string& value);

  // The kept object with the keys of every object in ascending byte order, indented by
  // two spaces; numbers keep the text they had in the file.
  Result<std::string> Marshal() const;

 private:
  struct Object;
  // Reads the kept bytes into the tree (or drops them when they hold no object). The
  // stores call the raw form only under their write lock, so the lazy read needs no lock.
  void Parse() const;

  mutable std::string unread_;  // the file's bytes while no tree was read from them
  mutable bool has_unread_ = false;
  mutable std::unique_ptr<Object> object_;
};

}  // namespace zt::sdk::configuration::core_config
