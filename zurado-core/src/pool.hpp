#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace zk {

// The names of the two environment settings of the worker count; the second
// is the older one, read only when the first is unset or no count.
inline constexpr const char* kThreadsVariable = "KORVEL_ZURADO_NUM_THREADS";
inline constexpr const char* kOlderThreadsVariable = "KORVEL_ZURADO_NUM_CPUS";
inline constexpr std::size_t kMaxWorkers = 65535;

// A setting that holds a count: decimal digits with an optional leading '+',
// nothing else, within 64 bits. Answers nothing otherwise.
std::optional<std::uint64_t> read_count_setting(const char* text);
// The worker count from the two settings (null when unset) and the number of
// processors available to the process: a positive count is taken, 0 means the
// processors; a setting that is no count passes to the next. At most 65535.
std::size_t worker_count(const char* setting, const char* older_setting, std::size_t processors);
// The processors this process may run on (its CPU affinity), 1 when unknown.
std::size_t available_processors();

// The process-wide workers of the parallel replay. Made on first use with the
// count the environment gives, and kept until the process ends. Its threads
// do not survive a fork, so a forked child that asks for the pool gets a
// fresh one. Should the system refuse threads, the pool keeps those it
// started; with none at all the work runs on the calling thread.
class WorkerPool {
 public:
  static WorkerPool& instance();

  // The threads running; 0 when none could be started.
  std::size_t size() const { return started_; }

  // Calls task(i) for every i in [0, n), spread over the workers while the
  // caller waits, until all are done or a call answers false; the indexes not
  // yet begun are then skipped. An exception thrown by a call is caught on
  // its worker, stops the rest the same way, and the first one caught is
  // rethrown here once every worker has left the job. One job runs at a time.
  template <class Task>
  void run(std::size_t n, Task& task) {
    run_job(n, [](void* t, std::size_t i) { return (*static_cast<Task*>(t))(i); }, &task);
  }

  // A pool of exactly `workers` threads (0 runs every job on the caller), for
  // tests; the process's pool comes from instance().
  explicit WorkerPool(std::size_t workers);
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool();

 private:
  using Call = bool (*)(void*, std::size_t);
  struct Job;

  void run_job(std::size_t n, Call call, void* context);
  void work();
  static void drain(Job& job) noexcept;

  std::mutex submit_;  // held by the caller for the whole of one job
  std::mutex mutex_;   // guards what follows
  std::condition_variable wake_;
  std::condition_variable done_;
  Job* job_ = nullptr;
  std::uint64_t generation_ = 0;
  std::size_t busy_ = 0;  // workers that have not yet left the current job
  bool closing_ = false;
  std::vector<std::thread> threads_;
  std::size_t started_ = 0;
};

// The pool for a job that may be the one to make the process's pool: the
// process's pool when this process has one; before that, a pool of the size
// the environment gives that becomes the process's when kept, and otherwise
// stops with the lease. So a first job that fails leaves no workers behind.
class PoolLease {
 public:
  PoolLease();
  PoolLease(const PoolLease&) = delete;
  PoolLease& operator=(const PoolLease&) = delete;

  WorkerPool& pool() { return *pool_; }
  // Makes the pool the process's, when it is not already.
  void keep();

 private:
  std::unique_ptr<WorkerPool> trial_;
  WorkerPool* pool_ = nullptr;
};

}  // namespace zk
