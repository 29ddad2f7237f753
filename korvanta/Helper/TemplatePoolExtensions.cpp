/*
 * Finds or creates the pool for a template key, so repeated requests share one pool. Creation puts
 * a pool component on a new holder object and gives it the template key.
 */
#include "korvanta/Helper/TemplatePoolExtensions.h"

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Scenes/SceneManager.h"

namespace Korvanta::Helper {

Engine::Pool* TemplatePoolExtensions::CreateTemplatePool(const std::string& templateKey,
                                                         Engine::PoolNotificationType notificationType,
                                                         const std::string& sceneName) {
    Engine::Pool* pool = Engine::Pool::Find(templateKey);
    if (!pool) {
        Engine::SceneObject* holder =
            Engine::SceneObject::Create(std::string(Engine::Pool::PoolPrefix) + " (" + templateKey + ")");
        pool = holder->AddComponent<Engine::Pool>();
        pool->SetTemplate(templateKey);
        // Reached only for a new pool: an existing one stays where it is, whatever sceneName says.
        if (!sceneName.empty()) {
            Engine::Scene scene = Engine::SceneManager::GetSceneByName(sceneName);
            if (scene.IsLoaded()) {
                Engine::SceneManager::MoveGameObjectToScene(holder, scene);
            } else {
                Engine::Log::Error("Yüklenmemis scenede pool oluşturmaya çalıştın");
            }
        }
    }
    // Outside the creation branch, so the latest caller's notification type applies to everyone
    // sharing the pool.
    pool->SetNotificationType(notificationType);
    return pool;
}

}  // namespace Korvanta::Helper
