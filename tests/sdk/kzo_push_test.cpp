// Local notifications by node against the scripted host: the permission asked first, the group cleared, the
// schedule's JSON, the night rule, the repeat rule, refusals, cancels and the texts of the device language.
#include <gtest/gtest.h>

#include "sdk/base/kz_storage.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kzo_push.h"
#include "tests/sdk/ops_fixture.h"

using Kuzo::KuzoSDK;
using Kuzo::KZOPush;
namespace Code = Kuzo::KZCode;

namespace {

// Runs push notifications through the facade and compares the requests reaching the scripted host
// as exact text. The fixture loads these rows for every test and answers the permission check by a
// later callback, so frames must be stepped between adding a node and reading its requests. Row
// order matters, because the language test picks rows by index. The clock is set to 07:00, and the
// hour of a notification is reckoned from there.
constexpr const char* kConfig = R"({"PUSHLIST":[
  {"NODE":"push_return","ID":1,"GROUP":"return","LOOP":"YES","INFO":"{title=Solitaire},{text=Come back}",
   "INFO_de":"{title=Solitär},{text=Komm zurück}"},
  {"NODE":"push_return_b","ID":4,"GROUP":"return","LOOP":"YES","INFO":"{title=b},{text=b}"},
  {"NODE":"push_return_c","ID":5,"GROUP":"return","LOOP":"YES","INFO":"{title=c},{text=c}"},
  {"NODE":"push_halfGame","ID":2,"GROUP":"half","LOOP":"NO","INFO":"{title=Solitaire},{text=Your game waits}",
   "INFO_cn":"{title=纸牌},{text=牌局在等你}","INFO_de":""},
  {"NODE":"push_anyHour","ID":3,"GROUP":"any","LOOP":"ONCE","INFO":"{title=Any},{text=hour}"},
  {"NODE":"push_negative","ID":-2,"GROUP":"neg","LOOP":"ONCE","INFO":"{title=Neg},{text=ative}"},
  {"NODE":"push_untitled","ID":6,"GROUP":"u","LOOP":"ONCE","INFO":"{text=no title}"},
  {"NODE":"push_ru","ID":7,"GROUP":"ru","LOOP":"ONCE","INFO":"{title=Default},{text=d}",
   "INFO_ru":"{title=Пасьянс},{text=r}","INFO_it":"{title=Solitario},{text=i}"}]})";

class KZOPushTest : public OpsFixture {
protected:
    KZOPushTest() {
        Load(kConfig);
        // The check returns an empty text at once and the real answer follows as a callback. The
        // lambda reads the member when the request comes, so a test can change the permission
        // between two calls.
        host->AnswerWith(Code::kPushCheck, [this](const std::string&) {
            host->ScheduleCallback(Code::kPushCheck, permission);
            return std::string();
        });
        SetNetworkTime(engine::DateTime(2026, 3, 6, 7, 0, 0));
    }
    // The requests that adding the node sends once the permission answer is in.
    std::vector<std::string> Add(const std::string& node, int32_t start, int32_t interval) {
        // Drops the requests of earlier calls, so the returned list holds this call's alone and
        // its last entry can be compared.
        host->ClearRequests();
        KuzoSDK::PushAddNotific(node, start, interval);
        app.StepFrames(2);
        return Transcript(*host);
    }
    std::string permission = "true";

    // Numbers and the flag travel as quoted text, and the whole string is matched, so the order of
    // the keys counts too. The trigger is the repeat interval and the fire date is the start, both
    // in seconds from now.
    static std::string Json(int id, const char* title, const char* body, int trigger, int fire,
                            bool repeats) {
        return "2050 {\"noticeId\":\"" + std::to_string(id) + "\",\"title\":\"" + title + "\",\"body\":\"" +
               body + "\",\"triggerOffset\":\"" + std::to_string(trigger) + "\",\"fireDate\":\"" +
               std::to_string(fire) + "\",\"repeats\":\"" + (repeats ? "true" : "false") + "\"}";
    }
};

}  // namespace

TEST_F(KZOPushTest, TheLaunchReminderClearsItsGroupThenSchedulesOneNotification) {
    constexpr int32_t kFiveDays = 5 * 24 * 3600;
    host->ClearRequests();
    KuzoSDK::PushAddNotific("push_return", kFiveDays, kFiveDays);
    EXPECT_EQ(Transcript(*host), (std::vector<std::string>{"2048 "}));  // the rest waits for the permission
    app.StepFrames(2);
    // IDs 1, 4 and 5 share the group "return", so all three are cancelled, the row's own included,
    // before ID 1 is scheduled.
    EXPECT_EQ(Transcript(*host),
              (std::vector<std::string>{"2048 ", "2051 1", "2051 4", "2051 5", "771 ",
                                        Json(1, "Solitaire", "Come back", kFiveDays, kFiveDays, true)}));
    EXPECT_EQ(Kuzo::KZStorage::Instance().GetInt("_KZ_PUSH_KEY_1", 0), 1);
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"show 1 localPush push_return"}));
    EXPECT_TRUE(
        app.Logs().Contains(" 添加通知成功 noticeId = 1,title = Solitaire,body = Come back,fireDate = 432000,"
                            "triggerOffset = 432000, repeats = True"));
    EXPECT_EQ(Kuzo::KZUCallback::Instance().ListenerCount(Code::kPushCheck), 0);
}

TEST_F(KZOPushTest, AOneOffIsNotScheduledForTheNightAndOtherRowsAreAtAnyHour) {
    // 07:00 now: 59 minutes ahead is 07:59, an hour ahead 08:00.
    EXPECT_EQ(Add("push_halfGame", 59 * 60, 0), (std::vector<std::string>{"2048 "}));
    EXPECT_TRUE(app.Logs().Contains(" 发送通知失败 ~ 夜间模式 ~ 发送时间为 hour = 7"));
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_EQ(Add("push_halfGame", 3600, 0),
              (std::vector<std::string>{"2048 ", "2051 2", "771 ",
                                        Json(2, "Solitaire", "Your game waits", 0, 3600, false)}));
    // 07:01 lies in the refused hour, yet a LOOP of ONCE goes through. Sixty seconds is also
    // enough here, since the minute rule concerns repeating rows.
    EXPECT_EQ(Add("push_anyHour", 60, 0).back(), Json(3, "Any", "hour", 0, 60, false));
}

TEST_F(KZOPushTest, ARepeatingNotificationNeedsMoreThanAMinuteToFireAndToRepeat) {
    struct Case {
        int32_t start, interval;
        bool sent;
    };
    // Both numbers must exceed 60: a start of 60 fails despite a long interval, 61 with 61 passes,
    // and an interval of 0 or 60 fails despite a valid start. The accepted case fires at 07:01, so
    // the night rule does not hold this repeating row back.
    for (const Case& c :
         {Case{60, 86400, false}, Case{61, 61, true}, Case{61, 0, false}, Case{3600, 60, false}}) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.interval));
        auto requests = Add("push_return", c.start, c.interval);
        EXPECT_EQ(requests.back() == Json(1, "Solitaire", "Come back", c.interval, c.start, true), c.sent);
        EXPECT_EQ(host->Count(Code::kPushAdd), c.sent ? 1 : 0);
        // Reported as shown either way.
        EXPECT_EQ(TakeReports(), (std::vector<std::string>{"show 1 localPush push_return"}));
    }
    EXPECT_TRUE(app.Logs().Contains(" 发送通知失败 循环通知间隔应该大于60s "));
}

TEST_F(KZOPushTest, RefusalsAreLoggedAndSendNothing) {
    KuzoSDK::PushAddNotific("", 100, 0);
    EXPECT_TRUE(app.Logs().Contains("ID为null"));
    EXPECT_TRUE(RequestCodes(*host).empty());

    EXPECT_EQ(Add("push_unknown", 100, 0), (std::vector<std::string>{"2048 "}));
    // The title is checked after the group is cleared, so a row without one still cancels ID 6 and
    // then schedules nothing.
    EXPECT_EQ(Add("push_untitled", 100, 0), (std::vector<std::string>{"2048 ", "2051 6", "771 "}));
    EXPECT_TRUE(app.Logs().Contains(" 发送通知失败 ~ title为null ~ "));

    // A negative ID is neither removed with its group nor sent, but its cancel is asked.
    EXPECT_EQ(Add("push_negative", 100, 0), (std::vector<std::string>{"2048 ", "771 "}));
    EXPECT_TRUE(app.Logs().Contains(" NODE = push_negative, 推送ID小于0, 导致不能移除 "));
    EXPECT_TRUE(app.Logs().Contains(" 发送通知失败 推送ID不能小于0 "));
    host->ClearRequests();
    KuzoSDK::PushCancelNotific("push_negative");
    // Cancelling touches the named row only: ID 4 goes, while 1 and 5 of the same group are left
    // alone.
    KuzoSDK::PushCancelNotific("push_return_b");
    EXPECT_EQ(Transcript(*host), (std::vector<std::string>{"2051 -2", "2051 4"}));

    permission = "false";
    app.Logs().Clear();
    EXPECT_EQ(Add("push_anyHour", 100, 0), (std::vector<std::string>{"2048 "}));
    EXPECT_TRUE(app.Logs().Contains(" 发送通知失败 ~ 没有权限~ "));
}

TEST_F(KZOPushTest, TextsFollowTheDeviceLanguageWithTheDefaultColumnAsFallback) {
    const auto& rows = Kuzo::KZOPStrategy::Instance().GetPushList();
    struct Case {
        const char* tag;
        size_t row;
        const char* title;
    };
    for (const Case& c :
         {Case{"de-DE", 0, "Solitär"}, Case{"de-DE", 3, "Solitaire"},  // empty INFO_de
          Case{"zh-CN", 3, "纸牌"}, Case{"zh", 3, "Solitaire"},        // a tag without "-"
          Case{"th-TH", 7, "Default"}, Case{"en-TH", 7, "Default"}, Case{"ru-RU", 7, "Пасьянс"},
          Case{"it-IT", 7, "Solitario"}, Case{"fr-FR", 0, "Solitaire"}}) {
        SCOPED_TRACE(std::string(c.tag) + " row " + std::to_string(c.row));
        // The language changes before each reading while the rows stay loaded, so the text has to
        // be chosen per call and not at load time.
        host->Answer(Code::kLanguage, c.tag);
        EXPECT_EQ(KZOPush::Instance().GetPushListInfo(*rows.at(c.row))["title"], c.title);
    }
}
