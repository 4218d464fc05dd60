/*
 * Reads the TIMES_ACTION text as a number through KZUtil's ParseInt.
 */
#include "sdk/operations/kzop_strategy_model.h"

#include "sdk/base/kz_util.h"

namespace Kuzo {

int32_t KZOPSItemModel::TimesAction() const {
    return KZUtil::Instance().ParseInt(TIMES_ACTION);
}

}  // namespace Kuzo
