// Qt's own texts (the Yes/No of message boxes, file dialogs, print preview) in Brazilian
// Portuguese, from the translations the system's Qt package provides.
#pragma once

class QCoreApplication;

// Loads Qt's "qtbase" catalogue for pt_BR into the application; false, leaving Qt's English
// texts, when the system has none (the package of Qt's translations is not installed).
bool CARREGA_TRADUCOES_QT(QCoreApplication &app);
