/*
 * Sets the brand before the shared start-up, which reads its name.
 */
#include "config/brand_config.h"
#include "main/main.h"

int main(int argc, char** argv)
{
    BrandConfig::initialize(QStringLiteral("mendara"));
    return appMain(argc, argv);
}
