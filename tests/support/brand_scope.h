#pragma once
// Runs a block (or a case) as another brand, then puts back the brand the process had, even when
// a check in the block failed or it threw: a later case never inherits a brand it did not ask for.
#include "config/brand_config.h"

#include <QString>

class BrandScope {
public:
    explicit BrandScope(const QString& brand)
        : _had(BrandConfig::isInitialized()), _before(_had ? BrandConfig::brand() : QString())
    {
        BrandConfig::resetForTesting();
        BrandConfig::initialize(brand);
    }
    ~BrandScope()
    {
        BrandConfig::resetForTesting();
        if (_had)
            BrandConfig::initialize(_before);
    }
    BrandScope(const BrandScope&) = delete;
    BrandScope& operator=(const BrandScope&) = delete;

private:
    bool _had;
    QString _before;
};
