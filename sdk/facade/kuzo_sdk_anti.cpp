// KuzoSDK's anti-addiction: the host's identity registration with its play-time and spending limits. Amounts
// cross the bridge as whole cents; callers give and get currency units.
#include <cmath>

#include "sdk/base/kz_hashtable.h"
#include "sdk/base/kz_log.h"
#include "sdk/base/kz_util.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kz_code.h"

namespace Kuzo {
namespace {

// For requests without arguments whose answer is a whole number; the caller applies the unit.
int32_t AskInt(int32_t code) {
    return KZUtil::Instance().ParseInt(KuzoSDK::Invoke(code, ""));
}

// Rounds instead of truncating, since 19.99f is slightly below 19.99: times 100 it is about
// 1998.99998, which a plain cast would cut to 1998 instead of 1999.
int64_t Cents(float price) {
    return std::llround(static_cast<double>(price) * 100);
}

}  // namespace

bool KuzoSDK::ANTIIsRegistered() {
    // Only the exact text "true" counts; an empty or different answer means not registered.
    return !KZUtil::IsEditor() && Invoke(KZCode::kAntiIsRegistered, "") == "true";
}

void KuzoSDK::ANTIRegister(const std::string& username, const std::string& idCardNumber,
                           DelegateActionClick_Str callback) {
    // In the editor the callback runs before this method returns; otherwise it waits for the
    // host's answer.
    if (KZUtil::IsEditor()) {
        if (callback) callback("true");
        return;
    }
    KZHashtable table{{"username", username}, {"idCardNumber", idCardNumber}};
    AskOnce(KZCode::kAntiRegister, KZUtil::Instance().GetJsonByHashtable(table),
            [callback](const std::string& answer) {
                if (callback) callback(answer);
            });
}

int16_t KuzoSDK::ANTIGetUserType() {
    if (KZUtil::IsEditor()) return 0;
    return KZUtil::Instance().ParseInt16(Invoke(KZCode::kAntiUserType, ""));
}

int64_t KuzoSDK::ANTIGetLeftTime() {
    return KZUtil::IsEditor() ? 100 : AskInt(KZCode::kAntiLeftTime);
}

bool KuzoSDK::ANTICanPay(float price) {
    if (KZUtil::IsEditor()) return true;
    // Written as a negation so that NaN is refused too; price <= 0 would let it through.
    if (!(price > 0)) {
        KZLog::Log_Antiaddiction(" 输入的金额要大于0元！！ ");
        return false;
    }
    std::string cents = std::to_string(Cents(price));
    KZLog::Log_Antiaddiction(" 能否支付（分） price = " + cents);
    return Invoke(KZCode::kAntiCanPay, cents) == "true";
}

void KuzoSDK::ANTIPay(float price) {
    // In the editor Invoke gives an empty text for this code, so no payment is recorded there.
    Invoke(KZCode::kAntiPay, std::to_string(Cents(price)));
}

float KuzoSDK::ANTIGetMaxAmount() {
    // A host answer of 40000 cents becomes 400 units, the same figure the editor reports.
    return KZUtil::IsEditor() ? 400 : static_cast<float>(AskInt(KZCode::kAntiMaxAmount)) * 0.01f;
}

float KuzoSDK::ANTIGetLeftAmount() {
    return KZUtil::IsEditor() ? 100 : static_cast<float>(AskInt(KZCode::kAntiLeftAmount)) * 0.01f;
}

int32_t KuzoSDK::ANTIGetMaxTime() {
    // There is no editor value here: Invoke returns an empty text and the result is whatever
    // ParseInt makes of it.
    return AskInt(KZCode::kAntiMaxTime);
}

void KuzoSDK::ANTILoginOut() {
    Invoke(KZCode::kAntiLoginOut, "");
}

void KuzoSDK::ANTILogin() {
    Invoke(KZCode::kAntiLogin, "");
}

}  // namespace Kuzo
