#pragma once
// The plans the service offers ("/subscription/plans"), as the plan information page compares
// them. The plans stay JSON objects: the page reads only a few of their keys.
#include "models/json_reader.h"

#include <QCoro/QCoroTask>
#include <QList>

class PlanService {
public:
    // The reply's "data" when the body is an object (none when it is missing or no list), the body
    // itself when it is a list, else none. Throws on a failed request; shows no toast (the page
    // shows a failure as no plans).
    static QCoro::Task<QList<ordered_json>> fetchPlans();
    static QList<ordered_json> plansOf(const ordered_json& body);
};
