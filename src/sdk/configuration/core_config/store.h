// The mechanics both configuration stores share: one record in one file, loaded once
// on first use, guarded by a read/write lock, written in full (or, for tokens, from
// the file's object as loaded) on every change, with failures sent to a callback.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <utility>

#include "sdk/configuration/persistor.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {

// Receives load and save failures. Runs while the store's lock is held, so it must not
// call back into the store.
using ErrorHandler = std::function<void(const Error&)>;

// Data is a record that is a DataInterface and offers, for the token write:
//   void FollowRecord();                       raw form := the record's own JSON form
//   void SetRawString(std::string_view key, const std::string& value);
//   Result<std::string> MarshalRaw() const;    the raw form's file content
template <typename Data>
class ConfigStore {
 public:
  ConfigStore(Data data, std::unique_ptr<Persistor> persistor, ErrorHandler on_error)
      : data_(std::move(data)), persistor_(std::move(persistor)), on_error_(std::move(on_error)) {}

  ConfigStore(const ConfigStore&) = delete;
  ConfigStore& operator=(const ConfigStore&) = delete;

  // read(const Data&) under the shared lock, after the one-time load.
  template <typename Read>
  auto Get(Read&& read) {
    std::shared_lock lock(lock_);
    EnsureLoaded();
    return std::forward<Read>(read)(std::as_const(data_));
  }

  template <typename T>
  T GetField(T Data::*field) {
    return Get([field](const Data& data) { return data.*field; });
  }

  // A full write: change(Data&), then the whole record replaces the file.
  template <typename Change>
  void Write(Change&& change) {
    std::unique_lock lock(lock_);
    EnsureLoaded();
    std::forward<Change>(change)(data_);
    data_.FollowRecord();
    Report(persistor_->Save(data_));
  }

  Status CheckWritable() const { return persistor_->CheckWritable(); }

  template <typename T, typename V>
  void SetField(T Data::*field, V&& value) {
    Write([&](Data& data) { data.*field = std::forward<V>(value); });
  }

  // A token write: the token goes into the record and under its key into the raw form,
  // and the raw form replaces the file, so keys the record does not name survive.
  void WriteToken(std::string Data::*field, std::string_view key, std::string value) {
    std::unique_lock lock(lock_);
    EnsureLoaded();
    data_.*field = value;
    data_.SetRawString(key, value);
    RawFile raw(data_);
    Report(persistor_->Save(raw));
  }

 private:
  // Saves the raw form through the persistor; only Marshal is ever called.
  class RawFile final : public DataInterface {
   public:
    explicit RawFile(const Data& data) : data_(data) {}
    Result<std::string> Marshal() const override { return data_.MarshalRaw(); }
    Status Unmarshal(std::string_view) override {
      return Fail("the raw form is only written", ErrorKind::kGeneric);
    }

   private:
    const Data& data_;
  };

  // Runs under whichever lock the first operation holds; the once-guard makes other
  // first callers wait for the load, write-back included.
  void EnsureLoaded() {
    std::call_once(init_once_, [this] { Report(persistor_->Load(data_)); });
  }

  void Report(const Status& status) {
    if (!status && on_error_) on_error_(status.error());
  }

  Data data_;
  std::unique_ptr<Persistor> persistor_;
  std::once_flag init_once_;
  std::shared_mutex lock_;
  ErrorHandler on_error_;
};

}  // namespace zt::sdk::configuration::core_config
