// The command-line front end: the same generation run as the window, driven by options.
#pragma once

#include <QStringList>

int comandoGerar(const QStringList &args);
int comandoCriarBase(const QStringList &args);
int comandoCaminho(const QStringList &args);
