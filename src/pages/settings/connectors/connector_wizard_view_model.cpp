#include "pages/settings/connectors/connector_wizard_view_model.h"

#include "config/brand_config.h"

ConnectorWizardViewModel::ConnectorWizardViewModel(int stepCount, QObject* parent) : AsyncViewModel(parent), _stepCount(stepCount)
{}

QString ConnectorWizardViewModel::brandName() { return BrandConfig::appName(); }

void ConnectorWizardViewModel::go(int index)
{
    if (index < 0 || index >= _stepCount || index == _step)
        return;
    _step = index;
    emit stepChanged();
}

QCoro::Task<QString> ConnectorWizardViewModel::finishAfter(Alive alive, QCoro::Task<void> request)
{
    co_await std::move(request);
    if (alive)
        finish();
    co_return QString();
}
