// The mechanics both configuration stores share: one record in one file, loaded once
// on first use, guarded by a read/write lock, written in full (or, for tokens, from
// the file's object as loaded) on every change, with failures sent to a callback. Each
// change is kept until it is saved, and a save puts the changes onto the file as it is at
// that moment (read again under the lock that orders the saves of every process), so that
// what another process saved in the meantime stays: a member changed there and not here
// keeps that process's value. A change that spans several stores reserves each of them
// first (Reserve), so that it changes none when one cannot be saved; its saves then write
// beside the files, and the change replaces them all or none (Replace, Restore).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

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
  // `defaults` makes the record that the file is read onto, at the load and at each save.
  ConfigStore(std::function<Data()> defaults, std::unique_ptr<Persistor> persistor,
              ErrorHandler on_error)
      : defaults_(std::move(defaults)),
        data_(defaults_()),
        persistor_(std::move(persistor)),
        on_error_(std::move(on_error)) {}

  ConfigStore(const ConfigStore&) = delete;
  ConfigStore& operator=(const ConfigStore&) = delete;

  // read(const Data&) under the shared lock, after the one-time load.
  template <typename Read>
  auto Get(Read&& read) {
    std::shared_lock lock(lock_, std::defer_lock);
    if (!Reserved()) lock.lock();
    EnsureLoaded();
    return std::forward<Read>(read)(std::as_const(data_));
  }

  template <typename T>
  T GetField(T Data::*field) {
    return Get([field](const Data& data) { return data.*field; });
  }

  // A full write: change(Data&), then the whole record replaces the file. The change is
  // kept and done again on the file's record at the save, so it holds what it sets by value.
  template <typename Change>
  void Write(Change change) {
    std::unique_lock lock = WriterLock();
    EnsureLoaded();
    Apply([change = std::move(change)](Data& data) {
      change(data);
      data.FollowRecord();
    });
  }

  // A full write whose change is one member as this process now has it: change(Data&)
  // here, and at the save the member's value replaces the file's (a list edited here is
  // saved whole, so two runs that add the same entry at once store it once).
  template <typename T, typename Change>
  void WriteMember(T Data::*field, Change&& change) {
    std::unique_lock lock = WriterLock();
    EnsureLoaded();
    std::forward<Change>(change)(data_);
    Apply([field, value = data_.*field](Data& data) {
      data.*field = value;
      data.FollowRecord();
    });
  }

  Status CheckWritable() const { return persistor_->CheckWritable(); }

  // Readies a change that spans this store and others: the record loaded, then the
  // persistor's Reserve (its file writable, its lock taken). Until Release the store is this
  // thread's: its operations here go on under the reservation, those of other threads wait.
  Status Reserve() {
    std::unique_lock lock(lock_);
    EnsureLoaded();
    if (Status reserved = persistor_->Reserve(); !reserved) return reserved;
    reservation_ = std::move(lock);
    holder_.store(std::this_thread::get_id());
    written_ = {};
    replaced_ = false;
    return {};
  }

  // While reserved, a save only writes the file's new content beside it (see Persistor), and
  // a failure goes to the error handler only from the change that reserved the store, once
  // every reservation is let go (the handler may end the process, which would leave the
  // content of the other files beside them). The first failure of the saves since Reserve.
  Status Written() const { return written_; }
  // The file replaced by that content; the change's saves count as done once Release comes.
  Status Replace() {
    Status replaced = persistor_->Replace();
    replaced_ = static_cast<bool>(replaced);
    return replaced;
  }
  // After Replace, the file's bytes put back as they were at Reserve; the change's saves are
  // then kept as failed ones are.
  Status Restore() {
    replaced_ = false;
    return persistor_->Restore();
  }
  // After the change's Replace (and any Restore) of every store: the replacement made lasting.
  void Settle() { persistor_->Settle(); }

  // Called by the thread that reserved the store, once the change is saved or has failed.
  void Release() {
    if (!Reserved()) return;
    if (replaced_) unsaved_.clear();
    replaced_ = false;
    holder_.store(std::thread::id());
    persistor_->Release();
    reservation_.unlock();
  }

  template <typename T, typename V>
  void SetField(T Data::*field, V&& value) {
    Write([field, value = T(std::forward<V>(value))](Data& data) { data.*field = value; });
  }

  // A token write: the token goes into the record and under its key into the raw form,
  // and the raw form replaces the file, so keys the record does not name survive.
  void WriteToken(std::string Data::*field, std::string_view key, std::string value) {
    std::unique_lock lock = WriterLock();
    EnsureLoaded();
    Apply([field, key = std::string(key), value = std::move(value)](Data& data) {
      data.*field = value;
      data.SetRawString(key, value);
    });
  }

 private:
  using Change = std::function<void(Data&)>;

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

  // Runs under the write lock: the change is made here at once, and kept with the others
  // not yet saved (after a failed save) until a save succeeds. While reserved, the save has
  // only written beside the file; the changes are kept until Replace has put it in place.
  void Apply(Change change) {
    change(data_);
    unsaved_.push_back(std::move(change));
    Status saved = persistor_->SaveMerged(
        RawFile(data_),
        [this](std::optional<std::string_view> current) { return Rebase(current); });
    if (Reserved()) {
      if (written_ && !saved) written_ = saved;
      return;
    }
    if (saved) unsaved_.clear();
    Report(saved);
  }

  // The record becomes the file's, read afresh from the defaults, with this process's
  // unsaved changes done again on it in their order. Without a file, or with one that does
  // not read, the record stays as it is and is saved whole.
  Status Rebase(std::optional<std::string_view> current) {
    if (!current) return {};
    Data fresh = defaults_();
    if (Status read = fresh.Unmarshal(*current); !read) return read;
    for (const Change& change : unsaved_) change(fresh);
    data_ = std::move(fresh);
    return {};
  }

  // Whether this thread holds the reservation (another thread never reads its own id here).
  bool Reserved() const { return holder_.load() == std::this_thread::get_id(); }

  // The write lock, or none while this thread holds it as the reservation.
  std::unique_lock<std::shared_mutex> WriterLock() {
    if (Reserved()) return {};
    return std::unique_lock(lock_);
  }

  // Runs under whichever lock the first operation holds; the once-guard makes other
  // first callers wait for the load, write-back included.
  void EnsureLoaded() {
    std::call_once(init_once_, [this] { Report(persistor_->Load(data_)); });
  }

  void Report(const Status& status) {
    if (!status && on_error_) on_error_(status.error());
  }

  std::function<Data()> defaults_;
  Data data_;
  std::vector<Change> unsaved_;
  std::unique_ptr<Persistor> persistor_;
  std::once_flag init_once_;
  std::shared_mutex lock_;
  std::unique_lock<std::shared_mutex> reservation_;  // lock_, held from Reserve to Release
  std::atomic<std::thread::id> holder_;
  Status written_;         // while reserved: the first save that could not write, if any
  bool replaced_ = false;  // while reserved: Replace put that content in the file's place
  ErrorHandler on_error_;
};

}  // namespace zt::sdk::configuration::core_config
