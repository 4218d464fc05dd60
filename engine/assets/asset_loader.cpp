// The loader's records (one per address: state, count, waiting requests), its reading threads, and the
// requests built on them: single loads, batches, location queries and instantiations.
#include "engine/assets/asset_loader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cxxabi.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/app/app.h"
#include "engine/assets/asset_types.h"
#include "engine/assets/builtin_types.h"
#include "engine/assets/object_template.h"
#include "engine/assets/update_manager.h"
#include "engine/core/internal/main_thread.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// The number of reader threads StartReaders tries to create. The loader also works with fewer:
// with none at all, Start reads the file itself on the calling thread.
constexpr int kReaders = 2;

std::string Demangled(const std::type_info& type) {
    std::string name = type.name();
    int status = 0;
    // The demangled text comes from malloc, so it is given back with std::free. When demangling
    // fails, the raw type name is returned as it is.
    if (char* d = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status)) {
        if (status == 0) name = d;
        std::free(d);
    }
    return name;
}

// One file read, shared by every request of an address while it runs.
struct ReadJob {
    // A job moves only forward through these states, under the mutex. Claim lets exactly one
    // thread take it from Queued to Running, so a file is not read twice for one job.
    enum class State { Queued, Running, Finished };
    ResourceLocation location;
    std::filesystem::path folder;
    std::mutex mutex;
    std::condition_variable finished;
    State state = State::Queued;
    // Written by Run under the mutex. Finalize uses the asset and the error without locking, which
    // holds because it is called only after a Run on the same thread, after Wait, or from a
    // completion posted after Run.
    std::shared_ptr<Asset> asset;
    std::string error;

    // Claims the job for the calling thread; false when another thread has it.
    bool Claim() {
        std::lock_guard lock(mutex);
        if (state != State::Queued) return false;
        state = State::Running;
        return true;
    }
    // The caller must have claimed the job. The read happens outside the lock, so a thread calling
    // Claim meanwhile gets its answer at once; result and state are then published together under
    // the lock.
    void Run() {
        std::string why;
        auto result = AssetTypes::Read(location, folder, why);
        std::lock_guard lock(mutex);
        asset = std::move(result);
        error = std::move(why);
        state = State::Finished;
        finished.notify_all();
    }
    // Returns at once when the job has already finished. It does not start the read, so some
    // thread must have claimed the job or the wait has no end; Start tries Claim first for that
    // reason.
    void Wait() {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return state == State::Finished; });
    }
};

// Shared by the build step and the release callback of one instantiation, so that release can undo
// whatever has been built by then.
struct InstanceState {
    std::shared_ptr<AssetOperation> templateLoad;
    Ref<GameObject> object;
    Ref<GameObject> parent;
    // Tells "no parent was asked for" from "the parent has been destroyed since": the parent
    // reference tests false in both cases, but only the second is an error.
    bool hasParent = false;
    int id = 0;
};

// One request waiting for a record to end. A null accepts takes an asset of any type, as batches
// do; typeName serves only the message about a wrong type.
struct Waiter {
    std::shared_ptr<AssetOperation> op;
    bool (*accepts)(Asset&) = nullptr;
    std::string typeName;
};

}  // namespace

// The reader threads touch only the queue fields and the jobs; records, instances and the catalog
// have no lock and must stay off those threads. Posted completions and app systems hold the Impl
// weakly, so one that runs after the loader is gone does nothing.
struct AssetLoader::Impl : std::enable_shared_from_this<AssetLoader::Impl> {
    // A request takes Unloaded to Loading, and Finalize ends that in Loaded or Failed. The record
    // returns to Unloaded when the last count goes, or when a read ends with nobody left to want
    // it.
    enum class State { Unloaded, Loading, Loaded, Failed };
    struct Record {
        ResourceLocation location;
        std::filesystem::path folder;  // the asset folder, or the content cache's files
        bool downloaded = false;       // read from the content cache
        State state = State::Unloaded;
        std::shared_ptr<Asset> asset;
        std::string error;
        // The read under way, null at other times. Finalize compares against it to recognise a
        // completion that has already been dealt with.
        std::shared_ptr<ReadJob> job;
        int refs = 0;
        // Counts reads started, successful or not. A broken download followed by the built-in file
        // makes 2 for a single load.
        int reads = 0;
        std::vector<Waiter> waiting;
        // Set while a delivery is posted for a later frame, so several requests in one frame share
        // a single delivery.
        bool deliveryPosted = false;
    };
    struct Instance {
        Ref<GameObject> object;
        std::shared_ptr<AssetOperation> op;
    };

    App* app = nullptr;
    int sweepSystem = 0;
    int waitSystem = 0;
    int frameSource = 0;
    std::filesystem::path contentFolder;
    Catalog catalog;
    bool catalogOpen = false;
    std::unordered_map<std::string, Record> records;  // never erased, so Record references stay valid
    std::unordered_map<int, Instance> instances;      // by the instance's object id

    std::mutex queueMutex;
    std::condition_variable queueSignal;
    std::deque<std::shared_ptr<ReadJob>> queue;
    int inFlight = 0;  // queued jobs whose completion is not yet posted
    std::condition_variable idleSignal;
    std::vector<SDL_Thread*> readers;  // SDL threads: SDL frees what it keeps per thread when they end
    bool stopping = false;

    // The readers use the queue and this object, so they are joined before anything is torn down.
    // A read already running is finished first, while jobs still queued are left unread. Only then
    // are waiting requests abandoned and loaded assets unloaded.
    ~Impl() {
        {
            std::lock_guard lock(queueMutex);
            stopping = true;
        }
        queueSignal.notify_all();
        for (auto* t : readers)
            SDL_WaitThread(t, nullptr);
        for (auto& [address, r] : records) {
            for (auto& w : r.waiting)
                w.op->Abandon();
            if (r.asset) r.asset->Unload();
        }
        for (auto& [id, inst] : instances)
            inst.op->Abandon();
    }

    // A thread that cannot start is logged and left out of the list, so readers.empty() is a true
    // sign that nobody would serve the queue.
    void StartReaders() {
        for (int i = 0; i < kReaders; ++i) {
            auto run = [](void* self) {
                static_cast<Impl*>(self)->ReaderLoop();
                return 0;
            };
            if (SDL_Thread* t = SDL_CreateThread(run, "asset reader", this))
                readers.push_back(t);
            else
                Log::Error(std::string("An asset reader thread cannot start: ") + SDL_GetError());
        }
    }

    void ReaderLoop() {
        for (;;) {
            std::shared_ptr<ReadJob> job;
            {
                std::unique_lock lock(queueMutex);
                queueSignal.wait(lock, [&] { return stopping || !queue.empty(); });
                // Tested before the queue is touched, so shutdown does not have to read through
                // the jobs that are left.
                if (stopping) return;
                job = std::move(queue.front());
                queue.pop_front();
            }
            // The claim fails when a synchronous request has taken the job over while it stood in
            // the queue. That request finalizes the record itself, so nothing is posted here.
            if (job->Claim()) {
                job->Run();
                std::weak_ptr<Impl> weak = weak_from_this();
                MainThread::Post(
                    [weak, job] {
                        if (auto self = weak.lock()) self->OnReadDone(job);
                    },
                    "asset load " + job->location.key);
            }
            // Start raised the count when it queued the job, so it is lowered whether or not this
            // thread did the read. Lowering it after the post matters: when WaitForReads sees 0,
            // every completion it waited for is already posted.
            std::lock_guard lock(queueMutex);
            if (--inFlight == 0) idleSignal.notify_all();
        }
    }

    // Headless frames take no real time, so a frame waits for the reads asked for before it: their
    // completions then arrive at its completions step, whatever the machine's speed.
    void WaitForReads() {
        std::unique_lock lock(queueMutex);
        // Comes back at once when nothing is in flight. The result is false only when the time
        // runs out with reads still open, and then the frame carries on.
        if (idleSignal.wait_for(lock, std::chrono::seconds(60), [&] { return inFlight == 0 || stopping; }))
            return;
        Log::Error("Asset reads are still running after 60 s; the frame goes on without them");
    }

    void EnsureCatalog() {
        if (catalogOpen) return;
        // Set before opening, so a folder whose catalog cannot be opened is tried once and not
        // again at each request.
        catalogOpen = true;
        catalog.Open(contentFolder);
    }

    // A downloaded file that serves an address in place of the built-in content, when the app keeps
    // content updates and has one for it (see UpdateManager).
    bool Updated(const std::string& address, ResourceLocation& loc, std::filesystem::path& folder) {
        auto* updates = app->FindService<UpdateManager>();
        if (!updates || !updates->Catalog()) return false;
        const UpdateEntry* e = updates->Catalog()->Find(address);
        // An entry in the downloaded catalog is not enough; its file must be in the cache too.
        // Until then this returns false with loc and folder untouched, and the built-in content
        // serves the address.
        if (!e || !updates->CachedFile(address)) return false;
        // Starts from the built-in location, if there is one, so that what the update entry does
        // not set is kept. Properties are merged key by key: built-in {a: 1, b: 2} with an entry
        // {b: 3} gives {a: 1, b: 3}.
        const ResourceLocation* builtin = catalog.Find(address);
        loc = builtin ? *builtin : ResourceLocation{};
        loc.key = address;
        loc.internalId = e->path;
        loc.type = e->type;
        loc.labels = e->labels;
        loc.path = e->path;
        loc.size = e->size;
        loc.sha256 = e->sha256;
        for (auto it = e->properties.begin(); it != e->properties.end(); ++it)
            loc.properties[it.key()] = it.value();
        // Mainly for an address that only the downloaded catalog names, where there is no built-in
        // name to keep.
        if (loc.name.empty()) loc.name = Catalog::NameOf(address);
        folder = updates->Cache().Root() / "files";
        return true;
    }

    // The record of an address, or null (logged) when the address is refused.
    Record* Resolve(std::string_view address, std::string& error) {
        EnsureCatalog();
        std::string why;
        if (!Catalog::IsSafeAddress(address, why)) {
            error = "refused: " + why;
        } else {
            std::string key(address);
            ResourceLocation loc;
            std::filesystem::path folder;
            bool updated = Updated(key, loc, folder);
            const ResourceLocation* builtin = updated ? nullptr : catalog.Find(key);
            if (updated || builtin) {
                auto& r = records[key];
                // The source of a record changes only while it is unloaded. An update that arrives
                // during a load, or while the asset is held, takes effect at the first request
                // after the last count has gone.
                if (r.state == State::Unloaded) {
                    r.location = updated ? loc : *builtin;
                    r.folder = updated ? folder : catalog.Folder();
                    r.downloaded = updated;
                }
                return &r;
            }
            error = "refused: the address is not in the catalog";
        }
        Log::Error("Asset " + std::string(address) + ": " + error);
        return nullptr;
    }

    // The locations of some keys: the built-in catalog's, with downloaded content in place of it.
    std::vector<ResourceLocation> Locations(const std::vector<std::string>& keys) {
        EnsureCatalog();
        auto out = catalog.Locations(keys);
        // Keeps an address named by both catalogs from being listed twice. If the keys select a
        // and b from the built-in catalog and b and c from the downloaded one, with both files
        // cached, the result is a, the updated b, then c.
        std::unordered_set<std::string> seen;
        for (auto& loc : out) {
            ResourceLocation updated;
            std::filesystem::path folder;
            if (Updated(loc.key, updated, folder)) loc = updated;
            seen.insert(loc.key);
        }
        auto* updates = app->FindService<UpdateManager>();
        if (updates && updates->Catalog())
            for (const UpdateEntry* e : updates->Catalog()->Select(keys)) {
                ResourceLocation loc;
                std::filesystem::path folder;
                if (!seen.count(e->address) && Updated(e->address, loc, folder)) {
                    seen.insert(loc.key);
                    out.push_back(std::move(loc));
                }
            }
        return out;
    }

    void Finalize(Record& r, std::shared_ptr<ReadJob> job) {
        // Each job settles its record at most once. When a synchronous request has already
        // finalized a job that a reader ran, the reader's posted completion arrives later, no
        // longer matches r.job, and stops here.
        if (r.job != job) return;
        r.job = nullptr;
        // Every request was released while the read ran. Unref leaves a loading record alone, so
        // the result is thrown away here and the next request reads the file again.
        if (r.refs == 0) {
            if (job->asset) job->asset->Unload();
            r.state = State::Unloaded;
            return;
        }
        std::string why;
        // Stays false unless the asset's completion returns true, so a completion that is cut
        // short counts as a failure.
        bool ok = false;
        if (job->asset)
            Guard("the completion of asset " + r.location.key,
                  [&] { ok = job->asset->CompleteOnMainThread(why); });
        if (ok) {
            r.asset = job->asset;
            r.state = State::Loaded;
        } else {
            if (job->asset) {
                // Replaces the job's error only when the file was read but its completion failed;
                // otherwise the reason given by the read stands.
                job->error = why.empty() ? "it cannot be completed" : why;
                job->asset->Unload();
            }
            r.error = job->error;
            Log::Error("Asset " + r.location.key + " (" + r.location.internalId + "): " + r.error);
            // True means the nested Finalize has already set the final state, so it must not be
            // overwritten with Failed.
            if (r.downloaded && ReadBuiltinInstead(r)) return;
            r.state = State::Failed;
        }
    }

    // A downloaded file that cannot be read is thrown away, and the content built into the program is read
    // in its place, here and now. False when there is no built-in content for the address.
    bool ReadBuiltinInstead(Record& r) {
        // Cleared first, because the nested Finalize below would otherwise come back here if the
        // built-in file failed as well. This way there is one fallback and no more.
        r.downloaded = false;
        if (auto* updates = app->FindService<UpdateManager>()) updates->DiscardCachedFile(r.location.key);
        const ResourceLocation* builtin = catalog.Find(r.location.key);
        if (!builtin) return false;
        r.location = *builtin;
        r.folder = catalog.Folder();
        auto job = std::make_shared<ReadJob>();
        job->location = r.location;
        job->folder = r.folder;
        // Must be set before Finalize, which ignores any job that is not the record's current one.
        // The job never enters the queue, so the Claim below cannot lose to a reader.
        r.job = job;
        ++r.reads;
        job->Claim();
        job->Run();
        Finalize(r, job);
        // Says that the record is settled, not that it loaded: if the built-in file failed too,
        // the record is now Failed with that file's error.
        return true;
    }

    void OnReadDone(const std::shared_ptr<ReadJob>& job) {
        auto it = records.find(job->location.key);
        if (it == records.end()) return;
        Finalize(it->second, job);
        // Called even when Finalize ignored the job, since asynchronous requests may still be
        // waiting after a synchronous one settled the record. If a newer read is under way,
        // Deliver does nothing.
        Deliver(it->second);
    }

    void ScheduleDelivery(Record& r) {
        if (r.deliveryPosted) return;
        r.deliveryPosted = true;
        std::weak_ptr<Impl> weak = weak_from_this();
        std::string address = r.location.key;
        AssetOperation::PostToLaterFrame(
            [weak, address] {
                auto self = weak.lock();
                if (!self) return;
                auto it = self->records.find(address);
                if (it == self->records.end()) return;
                // Cleared before Deliver, so that Deliver can post another delivery for the
                // requests it has to put off.
                it->second.deliveryPosted = false;
                self->Deliver(it->second);
            },
            "asset load " + address);
    }

    // Completes the requests waiting on a record that has ended; those started this frame wait for the next.
    void Deliver(Record& r) {
        if (r.state == State::Loading || r.waiting.empty()) return;
        // The list is taken out of the record first, so a request added while these are being
        // completed goes into a fresh list and does not disturb the loop.
        auto waiting = std::move(r.waiting);
        r.waiting.clear();
        std::vector<Waiter> later;
        for (auto& w : waiting) {
            if (w.op->Released()) continue;
            // Keeps a completion out of the frame that asked for it. A request started in frame 10
            // whose read is done in frame 10 is put back and delivered in a later frame.
            if (w.op->StartFrame() == Time::FrameCount()) {
                later.push_back(std::move(w));
                continue;
            }
            Complete(r, w);
        }
        for (auto& w : later)
            r.waiting.push_back(std::move(w));
        if (!r.waiting.empty()) ScheduleDelivery(r);
    }

    void Complete(Record& r, const Waiter& w) {
        if (r.state == State::Loaded && r.asset) {
            // A wrong type fails this request alone. The record stays loaded for the others, and
            // the failed request keeps its count until it is released.
            if (w.accepts && !w.accepts(*r.asset)) {
                std::string why = "it is a " + r.location.type + ", not a " + w.typeName;
                Log::Error("Asset " + r.location.key + ": " + why);
                w.op->Fail(w.op, why);
            } else {
                w.op->Succeed(w.op, r.asset);
            }
        } else {
            w.op->Fail(w.op, r.error.empty() ? "the load failed" : r.error);
        }
    }

    void Unref(const std::string& address) {
        auto it = records.find(address);
        if (it == records.end() || it->second.refs == 0) return;
        Record& r = it->second;
        // At zero, a record that is still loading is left as it is: a new request can join the
        // running read, and if none comes Finalize discards the result.
        if (--r.refs > 0) return;
        if (r.state == State::Loaded) {
            // The record is reset before Unload runs, so it never shows as loaded with an asset
            // that is being taken down.
            auto asset = std::move(r.asset);
            r.asset = nullptr;
            r.state = State::Unloaded;
            asset->Unload();
        } else if (r.state == State::Failed) {
            // Forgetting the failure lets the next request try the file again. While any holder
            // remains, new requests get the same error without another read.
            r.state = State::Unloaded;
            r.error.clear();
        }
    }

    // A request counted on the record of an address; its release gives the count back.
    std::shared_ptr<AssetOperation> Start(std::string_view address, bool wait, bool (*accepts)(Asset&),
                                          std::string typeName) {
        auto op = std::make_shared<AssetOperation>("load of " + std::string(address));
        std::string error;
        Record* rp = Resolve(address, error);
        // A refused address ends at once, with no count taken and no release callback, so there is
        // nothing to give back later.
        if (!rp) {
            op->Fail(op, error);
            return op;
        }
        Record& r = *rp;
        // Counted before the read, because Finalize throws the asset away when the count is 0, and
        // with wait set it runs inside this very call.
        ++r.refs;
        std::weak_ptr<Impl> weak = weak_from_this();
        op->SetOnRelease([weak, key = r.location.key] {
            if (auto self = weak.lock()) self->Unref(key);
        });
        if (r.state == State::Unloaded) {
            r.state = State::Loading;
            r.error.clear();
            ++r.reads;
            auto job = std::make_shared<ReadJob>();
            job->location = r.location;
            job->folder = r.folder;
            r.job = job;
            // A synchronous request reads on the calling thread and does not pass through the
            // queue, so it is not held up by jobs already queued.
            if (wait) {
                job->Claim();
                job->Run();
                Finalize(r, job);
            } else if (readers.empty()) {
                // No reader thread: read now, complete as usual at a later frame.
                job->Claim();
                job->Run();
                std::weak_ptr<Impl> self = weak_from_this();
                MainThread::Post(
                    [self, job] {
                        if (auto s = self.lock()) s->OnReadDone(job);
                    },
                    "asset load " + job->location.key);
            } else {
                // The push and the count change under one lock, so a reader cannot finish the job
                // and lower inFlight before it has been raised.
                std::lock_guard lock(queueMutex);
                queue.push_back(job);
                ++inFlight;
                queueSignal.notify_one();
            }
        } else if (r.state == State::Loading && wait) {
            auto job = r.job;
            // If no reader has begun the job, this thread reads it now and the reader that later
            // pops it skips it. If a reader is at work, the claim fails and Wait blocks until it
            // is done.
            if (job->Claim()) job->Run();
            job->Wait();
            Finalize(r, job);
        }
        Waiter w{op, accepts, std::move(typeName)};
        if (wait) {
            Complete(r, w);
            // Earlier asynchronous requests may be waiting on the same record. If this thread took
            // over the read, no reader will post a completion for them, so their delivery is
            // arranged here.
            if (!r.waiting.empty()) ScheduleDelivery(r);
        } else {
            r.waiting.push_back(std::move(w));
            // A record that has already ended has no completion coming, so a delivery is posted.
            // For one that is loading, OnReadDone delivers.
            if (r.state != State::Loading) ScheduleDelivery(r);
        }
        return op;
    }

    std::shared_ptr<AssetOperation> StartInstance(std::string_view address, const Ref<GameObject>& parent,
                                                  bool wait) {
        auto op = std::make_shared<AssetOperation>("instantiation of " + std::string(address));
        auto state = std::make_shared<InstanceState>();
        state->parent = parent;
        state->hasParent = parent.Weak().lock() != nullptr;
        // An object can still be in memory and yet count as destroyed. Such a parent is refused,
        // whereas an empty reference simply builds the instance without a parent.
        if (state->hasParent && !parent) {
            Log::Error("Instantiation of " + std::string(address) + ": the parent is destroyed");
            op->Fail(op, "the parent is destroyed");
            return op;
        }
        state->templateLoad = Start(
            address, wait, [](Asset& a) { return a.As<ObjectTemplate>() != nullptr; }, "template");
        std::weak_ptr<Impl> weak = weak_from_this();
        // Works at any stage: before the build there is no object to destroy, and the template's
        // count is given back in either case.
        op->SetOnRelease([weak, state] {
            if (state->object) Destroy(state->object);
            if (auto self = weak.lock()) self->instances.erase(state->id);
            state->templateLoad->Release();
        });
        // Holds the operation weakly. Its release callback holds the state, which holds the
        // template load, whose callback holds this function; a strong reference would close that
        // ring and keep all of them alive.
        auto build = [weak, weakOp = std::weak_ptr<AssetOperation>(op), state] {
            auto self = weak.lock();
            auto live = weakOp.lock();
            if (!self || !live || live->Released()) return;
            const std::string& what = live->Context();
            if (state->templateLoad->Status() != AssetStatus::Succeeded) {
                live->Fail(live, state->templateLoad->Error());
                return;
            }
            // Checked again because frames may have passed since the request, and the parent can
            // have been destroyed in between.
            if (state->hasParent && !state->parent) {
                Log::Error(what + ": the parent was destroyed before the template arrived");
                live->Fail(live, "the parent is destroyed");
                return;
            }
            auto tmpl = state->templateLoad->ResultAsset()->As<ObjectTemplate>();
            auto go = tmpl->Instantiate(state->parent);
            if (!go) {
                live->Fail(live, "the template could not be built");
                return;
            }
            state->object = go;
            state->id = go->GetInstanceID();
            // Entered before the operation succeeds, so a callback that runs on success can
            // already find the instance through ReleaseInstance.
            self->instances[state->id] = {go, live};
            live->SucceedWith(live, std::make_shared<Ref<GameObject>>(go));
        };
        if (wait)
            build();
        else
            state->templateLoad->AddCallback(state->templateLoad,
                                             [build](const std::shared_ptr<AssetOperation>&) { build(); });
        return op;
    }

    // Gives back the templates of instances that were destroyed directly and not through the
    // loader. The operations are collected first and released after the loop, because their
    // release callback erases from the same map and could invalidate the iterator.
    void Sweep() {
        std::vector<std::shared_ptr<AssetOperation>> gone;
        for (auto it = instances.begin(); it != instances.end();)
            if (!it->second.object) {
                gone.push_back(it->second.op);
                it = instances.erase(it);
            } else {
                ++it;
            }
        for (auto& op : gone)
            op->Release();
    }
};

AssetLoader::AssetLoader(App& app) : impl_(std::make_shared<Impl>()) {
    RegisterBuiltinAssetTypes();
    // Done before the readers start. SDL_image would otherwise set up these decoders at first use,
    // which could be on two reader threads at once.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    impl_->app = &app;
    impl_->contentFolder = app.Config().contentDir.empty() ? DefaultContentFolder()
                                                           : std::filesystem::path(app.Config().contentDir);
    std::weak_ptr<Impl> weak = impl_;
    impl_->sweepSystem = app.AddSystem(Phase::Completions, [weak] {
        if (auto self = weak.lock(); self && !self->instances.empty()) self->Sweep();
    });
    impl_->StartReaders();
    // Reads under way keep the frames coming, so that progress shows as it is made.
    impl_->frameSource = app.AddFrameSource([weak] {
        auto self = weak.lock();
        if (!self) return App::kNoFrame;
        // The readers change inFlight, so even this short look needs the queue lock.
        std::lock_guard lock(self->queueMutex);
        return self->inFlight > 0 ? 0.0 : App::kNoFrame;
    });
    if (app.Headless())
        impl_->waitSystem = app.AddSystem(Phase::Routines, [weak] {
            if (auto self = weak.lock()) self->WaitForReads();
        });
}

AssetLoader::~AssetLoader() {
    impl_->app->RemoveSystem(impl_->sweepSystem);
    impl_->app->RemoveFrameSource(impl_->frameSource);
    // Zero when the app is not headless, as the system is added only then.
    if (impl_->waitSystem) impl_->app->RemoveSystem(impl_->waitSystem);
}

AssetLoader& AssetLoader::Get() {
    return App::Current()->Service<AssetLoader>();
}

std::filesystem::path AssetLoader::DefaultContentFolder() {
    std::error_code ec;
    // Follows the link to the running program, so the folder does not depend on where it was
    // started from: /opt/game/run gives /opt/game/assets. The current directory is used only when
    // the link cannot be read.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::current_path(ec) : exe.parent_path()) / "assets";
}

bool AssetLoader::OpenContent(const std::filesystem::path& folder) {
    impl_->contentFolder = folder;
    // Set whether or not the opening succeeds, so that a later EnsureCatalog does not open the
    // folder a second time. Records already loading or held keep their old location until they are
    // unloaded.
    impl_->catalogOpen = true;
    return impl_->catalog.Open(folder);
}

const std::filesystem::path& AssetLoader::ContentFolder() const {
    return impl_->contentFolder;
}

const Catalog& AssetLoader::GetCatalog() {
    impl_->EnsureCatalog();
    return impl_->catalog;
}

std::shared_ptr<AssetOperation> AssetLoader::StartLoad(std::string_view address, bool wait, AcceptFn accepts,
                                                       const std::type_info& type) {
    return impl_->Start(address, wait, accepts, Demangled(type));
}

AssetListHandle AssetLoader::LoadAssetsAsync(const std::vector<std::string>& keys, EachAsset each) {
    return LoadAssetsAsync(impl_->Locations(keys), std::move(each));
}

AssetListHandle AssetLoader::LoadAssetsAsync(const std::vector<ResourceLocation>& locations, EachAsset each) {
    // The parts stand in the order of the locations, and done counts those that have ended, failed
    // ones included. A location given twice makes two parts, each with its own count.
    struct Batch {
        std::vector<std::shared_ptr<AssetOperation>> parts;
        size_t done = 0;
        EachAsset each;
    };
    auto op = std::make_shared<AssetOperation>("load of " + std::to_string(locations.size()) + " assets");
    auto batch = std::make_shared<Batch>();
    batch->each = std::move(each);
    for (auto& loc : locations)
        batch->parts.push_back(impl_->Start(loc.key, false, nullptr, "Asset"));
    // The share of parts that have ended: 3 of 4 gives 0.75. An empty batch reports 0, which
    // avoids a division by zero.
    op->SetProgress([weak = std::weak_ptr<Batch>(batch)] {
        auto b = weak.lock();
        return b && !b->parts.empty() ? static_cast<float>(b->done) / b->parts.size() : 0.0f;
    });
    op->SetOnRelease([batch] {
        for (auto& part : batch->parts)
            part->Release();
    });
    std::weak_ptr<AssetOperation> weakOp = op;
    // Runs once all parts have ended, so the callbacks follow the order of the locations and not
    // the order in which files arrived.
    auto finish = [weakOp, batch] {
        auto self = weakOp.lock();
        if (!self || self->Released()) return;
        auto list = std::make_shared<AssetList>();
        for (auto& part : batch->parts) {
            auto asset = part->Status() == AssetStatus::Succeeded ? part->ResultAsset() : nullptr;
            list->push_back(asset);
            if (batch->each) Guard("callback of " + self->Context(), [&] { batch->each(asset); });
            // The callback may have released the whole request; the remaining callbacks and the
            // list are then dropped.
            if (self->Released()) return;
        }
        self->SucceedWith(self, list);
    };
    // With no parts there is no callback to call finish, so it is posted directly and the request
    // succeeds with an empty list.
    if (batch->parts.empty()) {
        AssetOperation::PostToLaterFrame(finish, op->Context());
        return AssetListHandle(op);
    }
    // A part refused at once has ended already; its callback still comes at a later frame.
    for (auto& part : batch->parts)
        part->AddCallback(part, [batch, finish](const std::shared_ptr<AssetOperation>&) {
            // These callbacks are attached only after every part is in the list, so the comparison
            // is made against the final size.
            if (++batch->done == batch->parts.size()) finish();
        });
    return AssetListHandle(op);
}

AssetHandle<std::vector<ResourceLocation>> AssetLoader::LoadResourceLocationsAsync(
    const std::vector<std::string>& keys) {
    auto op = std::make_shared<AssetOperation>("locations");
    // The keys are resolved during the call; only the delivery is put off. A catalog opened in
    // between does not change the list.
    auto list = std::make_shared<std::vector<ResourceLocation>>(impl_->Locations(keys));
    std::weak_ptr<AssetOperation> weak = op;
    AssetOperation::PostToLaterFrame(
        [weak, list] {
            if (auto self = weak.lock()) self->SucceedWith(self, list);
        },
        "locations");
    return AssetHandle<std::vector<ResourceLocation>>(op);
}

InstanceHandle AssetLoader::Instantiate(std::string_view address, const Ref<GameObject>& parent) {
    return InstanceHandle(impl_->StartInstance(address, parent, true));
}

InstanceHandle AssetLoader::InstantiateAsync(std::string_view address, const Ref<GameObject>& parent) {
    return InstanceHandle(impl_->StartInstance(address, parent, false));
}

bool AssetLoader::ReleaseInstance(const Ref<GameObject>& instance) {
    auto go = instance.Lock();
    if (!go) return false;
    auto it = impl_->instances.find(go->GetInstanceID());
    if (it == impl_->instances.end()) return false;
    // A copy, because the release callback erases the map entry that holds this pointer while the
    // release is still running.
    auto op = it->second.op;
    op->Release();
    return true;
}

std::vector<Ref<GameObject>> AssetLoader::LoadScene(std::string_view address) {
    auto handle = LoadAsset<ObjectTemplate>(address);
    std::vector<Ref<GameObject>> roots;
    if (auto scene = handle.Result()) {
        if (!scene->IsScene())
            Log::Error("Asset " + std::string(address) + " is a template, not a scene");
        else
            roots = scene->InstantiateAll();
    }
    // Gives back the template once the objects are built. They are not entered in instances, so
    // ReleaseInstance returns false for them and InstanceCount leaves them out.
    handle.Release();
    return roots;
}

int AssetLoader::RefCount(std::string_view address) const {
    // Looks up without creating a record, so an address that was never requested, or was refused,
    // reports 0.
    auto it = impl_->records.find(std::string(address));
    return it == impl_->records.end() ? 0 : it->second.refs;
}

int AssetLoader::ReadCount(std::string_view address) const {
    auto it = impl_->records.find(std::string(address));
    return it == impl_->records.end() ? 0 : it->second.reads;
}

bool AssetLoader::IsLoaded(std::string_view address) const {
    auto it = impl_->records.find(std::string(address));
    return it != impl_->records.end() && it->second.state == Impl::State::Loaded;
}

int AssetLoader::InstanceCount() const {
    int n = 0;
    for (auto& [id, inst] : impl_->instances)
        if (inst.object) ++n;
    return n;
}

}  // namespace engine
