/*
 * Fills the shared message box window with a text and its actions. Each call first has the window
 * manager show the window, then passes the data to the panel it returns. Without a manager or a
 * panel nothing is shown and the callbacks are dropped uncalled.
 */
#include "ui/MessageBoxHealper.h"

#include "ui/Panel_Messagebox.h"
#include "ui/UIManager.h"

void MessageBoxHealper::Show_OneButtonMSGBos(std::string detial, std::function<void()> callBack_Yes,
                                             bool isCanBeCancel) {
    UIManager* m = UIManager::Instance();
    if (auto* box = m ? m->ShowWindow<Panel_Messagebox>() : nullptr)
        box->SetData_MSG_One(std::move(detial), std::move(callBack_Yes), isCanBeCancel);
}

void MessageBoxHealper::Show_TwoButtonMSGBos(std::string detial, std::function<void()> callBack_Yes,
                                             std::function<void()> callBack_No, bool isCanBeCancel) {
    UIManager* m = UIManager::Instance();
    if (auto* box = m ? m->ShowWindow<Panel_Messagebox>() : nullptr)
        box->SetData_MSG_Two(std::move(detial), std::move(callBack_Yes), std::move(callBack_No), isCanBeCancel);
}
